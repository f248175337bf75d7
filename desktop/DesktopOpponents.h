// The desktop's opponent memory: what the expert learnt of each opponent,
// by name, in "opponents.json" of the state folder, the most recently met
// first and at most kMaxOpponents of them. Read afresh for every change (so
// two running games both keep theirs) and written by a rename; a damaged
// file is set aside and memory starts empty. A read-only store (runs the
// player does not play: headless, autoplay) reads but keeps nothing.
#pragma once

#include <string>
#include <vector>

#include "StateFile.h"
#include "player/ZBOpponentMemory.h"

class DesktopOpponents : public ZBOpponentMemory {
  public:
    static constexpr const char* kFileName = "opponents.json";
    static constexpr int kMaxOpponents = 6;

    explicit DesktopOpponents(bool readOnly = false) : readOnly_(readOnly) {}

    bool load(const std::string& name, ZBOpponentModel& model) override;
    void save(const std::string& name, const ZBOpponentModel& model) override;

  private:
    struct Kept {
        std::string name;
        std::string model;  // its JSON text
    };
    // Every opponent kept, or none for a missing or damaged file.
    std::vector<Kept> read() const;

    StateFile file_{kFileName};
    bool readOnly_;
};
