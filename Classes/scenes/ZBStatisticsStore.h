// Where the player's statistics are kept between games. The platform
// installs one (the desktop keeps a file in its state folder); without one
// nothing is counted and the title shows no statistics button.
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

    // The store in use: not owned, and it must outlive its use; null for
    // none.
    static void setCurrent(ZBStatisticsStore* store) { current_ = store; }
    static ZBStatisticsStore* getCurrent() { return current_; }
    // Loads the record, applies change and saves it; nothing without a
    // store.
    static void update(const std::function<void(ZBStatistics&)>& change);

  private:
    static ZBStatisticsStore* current_;
};
