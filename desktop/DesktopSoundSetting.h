// Whether the sound is off, kept between runs: {"muted":true} in
// "sound.json" of the state folder. A read-only setting (runs the player
// does not play: headless, autoplay) keeps nothing.
#pragma once

#include "StateFile.h"

class DesktopSoundSetting {
  public:
    static constexpr const char* kFileName = "sound.json";

    // A damaged file is set aside and the sound is on.
    explicit DesktopSoundSetting(bool readOnly = false);

    bool isMuted() const { return muted_; }
    void save(bool muted);

  private:
    StateFile file_{kFileName};
    bool readOnly_;
    bool muted_ = false;
};
