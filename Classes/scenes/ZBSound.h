// The game's sounds: the scenes ask for one at each event they show, and a
// sink that the platform installs plays it (the desktop mixes them; tests
// record them). With no sink, or while muted, nothing is asked for.
#pragma once

#include <functional>

class ZBSoundSink;

// What a sound stands for; each has one file (ZBSound::getFile).
enum class ZBSoundEffect { Deal, Coin, Flip, MyTurn, Win, Lose };

class ZBSound {
  public:
    static constexpr int kEffectCount = 6;

    ZBSound() = delete;

    // The sink is not owned and must outlive its use; null for none.
    static void setSink(ZBSoundSink* sink) { sink_ = sink; }
    static ZBSoundSink* getSink() { return sink_; }
    static void setMuted(bool muted) { muted_ = muted; }
    static bool isMuted() { return muted_; }
    // The player's switch (a key, the sound button): the sound off or on,
    // and the platform told so that it can keep the choice.
    static void switchMuted();
    // Called with the new state by switchMuted; empty for none.
    static void setOnSwitch(std::function<void(bool muted)> onSwitch) {
        onSwitch_ = std::move(onSwitch);
    }

    // Asks the sink for the effect, unless muted.
    static void play(ZBSoundEffect effect);
    // The effect's sound file, below the asset folder.
    static const char* getFile(ZBSoundEffect effect);

  private:
    static ZBSoundSink* sink_;
    static bool muted_;
    static std::function<void(bool)> onSwitch_;
};

// Plays the game's sounds.
class ZBSoundSink {
  public:
    virtual ~ZBSoundSink() = default;
    virtual void play(ZBSoundEffect effect) = 0;
};
