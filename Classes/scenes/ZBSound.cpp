#include "scenes/ZBSound.h"

void ZBSound::switchMuted() {
    muted_ = !muted_;
    if (onSwitch_) onSwitch_(muted_);
}

void ZBSound::play(ZBSoundEffect effect) const {
    if (!muted_) sink_.play(effect);
}

const char* ZBSound::getFile(ZBSoundEffect effect) {
    switch (effect) {
        case ZBSoundEffect::Deal:
            return "sounds/deal.wav";
        case ZBSoundEffect::Coin:
            return "sounds/coin.wav";
        case ZBSoundEffect::Flip:
            return "sounds/flip.wav";
        case ZBSoundEffect::MyTurn:
            return "sounds/turn.wav";
        case ZBSoundEffect::Win:
            return "sounds/win.wav";
        case ZBSoundEffect::Lose:
            return "sounds/lose.wav";
    }
    // Reached only by a value that is none of the enumerators.
    return "";
}
