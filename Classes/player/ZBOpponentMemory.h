// Where the expert keeps what it learnt of each opponent between games, by
// the opponent's name, so that a player who comes back is met by what it
// learnt before. The platform lends one to its computer players (the desktop
// keeps a file in its state folder); without one every game starts from
// nothing.
#pragma once

#include <string>

#include "ZBOpponentModel.h"

class ZBOpponentMemory {
  public:
    virtual ~ZBOpponentMemory() = default;
    // What is kept of the opponent called name, into model; false, leaving
    // model alone, when nothing is.
    virtual bool load(const std::string& name, ZBOpponentModel& model) = 0;
    // Keeps model for that name; a store reports its own failures.
    virtual void save(const std::string& name, const ZBOpponentModel& model) = 0;
};
