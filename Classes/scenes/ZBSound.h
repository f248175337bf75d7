// The game's sounds: the scenes ask for one at each event they show, and the
// sink the platform hands over plays it (the desktop mixes them; tests
// record them), unless the player has switched the sound off. A platform
// that plays sounds owns one of these and lends it to the title
// (ZBServices); without one nothing is asked for and no sound button shows.
#pragma once

#include <functional>

class ZBSoundSink;

// What a sound stands for; each has one file (ZBSound::getFile).
enum class ZBSoundEffect { Deal, Coin, Flip, MyTurn, Win, Lose };

class ZBSound {
  public:
    static constexpr int kEffectCount = 6;

    // The sink is not owned and must outlive this.
    explicit ZBSound(ZBSoundSink& sink) : sink_(sink) {}
    ZBSound(const ZBSound&) = delete;
    ZBSound& operator=(const ZBSound&) = delete;

    void setMuted(bool muted) { muted_ = muted; }
    bool isMuted() const { return muted_; }
    // The player's switch (a key, the sound button): the sound off or on,
    // and the platform told so that it can keep the choice.
    void switchMuted();
    // Called with the new state by switchMuted; empty for none.
    void setOnSwitch(std::function<void(bool muted)> onSwitch) { onSwitch_ = std::move(onSwitch); }

    // Asks the sink for the effect, unless muted.
    void play(ZBSoundEffect effect) const;
    // The effect's sound file, below the asset folder.
    static const char* getFile(ZBSoundEffect effect);

  private:
    ZBSoundSink& sink_;
    bool muted_ = false;
    std::function<void(bool)> onSwitch_;
};

// Plays the game's sounds.
class ZBSoundSink {
  public:
    virtual ~ZBSoundSink() = default;
    virtual void play(ZBSoundEffect effect) = 0;
};
