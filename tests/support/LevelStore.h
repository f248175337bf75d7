// A level store kept in memory.
#pragma once

#include "scenes/ZBComputerLevel.h"

namespace zbtest {

class LevelStore : public ZBComputerLevel::Store {
  public:
    ZBComputerLevel::Level load() override { return level; }
    void save(ZBComputerLevel::Level l) override { level = l; }

    ZBComputerLevel::Level level = ZBComputerLevel::Level::Normal;
};

}  // namespace zbtest
