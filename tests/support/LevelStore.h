// A level store kept in memory, installed for as long as it lives.
#pragma once

#include "scenes/ZBComputerLevel.h"

namespace zbtest {

class LevelStore : public ZBComputerLevel::Store {
  public:
    LevelStore() { ZBComputerLevel::setStore(this); }
    ~LevelStore() override { ZBComputerLevel::setStore(nullptr); }
    LevelStore(const LevelStore&) = delete;
    LevelStore& operator=(const LevelStore&) = delete;

    ZBComputerLevel::Level load() override { return level; }
    void save(ZBComputerLevel::Level l) override { level = l; }

    ZBComputerLevel::Level level = ZBComputerLevel::Level::Normal;
};

}  // namespace zbtest
