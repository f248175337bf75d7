// The desktop's sound sink: the game's effects mixed through SDL2_mixer on
// the default audio device, opened when the first sound is asked for (a
// muted game never opens it). Without a device the game goes on silent,
// after one stderr line.
#pragma once

#include <array>

#include "scenes/ZBSound.h"

struct Mix_Chunk;

class DesktopSound : public ZBSoundSink {
  public:
    static constexpr int kChannels = 16;  // a burst of coins overlaps itself
    static constexpr int kSampleRate = 44100;
    static constexpr int kBufferFrames = 1024;  // about 23 ms of latency

    DesktopSound() = default;
    ~DesktopSound() override;
    DesktopSound(const DesktopSound&) = delete;
    DesktopSound& operator=(const DesktopSound&) = delete;

    // Opens the device and loads every effect's file, the first time only;
    // whether the device is open.
    bool open();
    bool isOpen() const { return open_; }
    // How many effects have their sound loaded.
    int loadedCount() const;
    // Starts the effect on a free channel; nothing when none is free.
    void play(ZBSoundEffect effect) override;

  private:
    bool tried_ = false;
    bool open_ = false;
    std::array<Mix_Chunk*, ZBSound::kEffectCount> chunks_{};
};
