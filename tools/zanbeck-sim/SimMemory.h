// The simulator's stand-in for the state folder's opponent memory: what the
// experts of a run learn of an opponent, kept in memory by name from one
// game to the next, as a player's file keeps it between games.
#pragma once

#include <map>
#include <string>

#include "player/ZBOpponentMemory.h"

namespace zbsim {

class SimMemory : public ZBOpponentMemory {
  public:
    bool load(const std::string& name, ZBOpponentModel& model) override {
        const auto kept = models.find(name);
        if (kept == models.end()) return false;
        model = kept->second;
        return true;
    }
    void save(const std::string& name, const ZBOpponentModel& model) override {
        models[name] = model;
    }

  private:
    std::map<std::string, ZBOpponentModel> models;
};

}  // namespace zbsim
