// The desktop's choice of the computer's level: {"level":"expert"} in
// "level.json" of the state folder, the level last chosen on the title. The
// command line may choose one for a single run without keeping it; a
// read-only store (runs the player does not play: headless, autoplay) keeps
// nothing.
#pragma once

#include <optional>

#include "StateFile.h"
#include "scenes/ZBComputerLevel.h"

class DesktopLevel : public ZBComputerLevel::Store {
  public:
    using Level = ZBComputerLevel::Level;
    static constexpr const char* kFileName = "level.json";

    // forThisRun: the level of this run instead of the one kept. A damaged
    // file is set aside and the level is normal.
    explicit DesktopLevel(std::optional<Level> forThisRun = std::nullopt, bool readOnly = false);

    Level load() override { return level_; }
    void save(Level level) override;

  private:
    StateFile file_{kFileName};
    bool readOnly_;
    Level level_ = Level::Normal;
};
