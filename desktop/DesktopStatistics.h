// The desktop's statistics store: the record in "statistics.json" of the
// state folder, read afresh for every change (so two running games both
// count) and written by a rename. A read-only store shows the record but
// keeps nothing: runs the player does not play (headless, autoplay).
#pragma once

#include "StateFile.h"
#include "scenes/ZBStatisticsStore.h"

class DesktopStatistics : public ZBStatisticsStore {
  public:
    static constexpr const char* kFileName = "statistics.json";

    explicit DesktopStatistics(bool readOnly = false) : readOnly_(readOnly) {}

    // A damaged file is set aside and the record starts empty.
    ZBStatistics load() override;
    void save(const ZBStatistics& record) override;

  private:
    StateFile file_{kFileName};
    bool readOnly_;
};
