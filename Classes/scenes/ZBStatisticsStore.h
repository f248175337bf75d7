// Where the player's statistics are kept between games. The platform lends
// one to the title and its tables (the desktop keeps a file in its state
// folder); without one nothing is counted and the title shows no statistics
// button.
#pragma once

#include <functional>

#include "scenes/ZBStatistics.h"

class ZBStatisticsStore {
  public:
    virtual ~ZBStatisticsStore() = default;
    // The record as kept now; empty when none is.
    virtual ZBStatistics load() = 0;
    // Keeps the record; a store reports its own failures.
    virtual void save(const ZBStatistics& record) = 0;

    // Loads the record, applies change and saves it.
    void update(const std::function<void(ZBStatistics&)>& change);
};
