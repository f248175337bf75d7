// A sound sink that hears instead of playing: every effect asked for, in
// order.
#pragma once

#include <map>
#include <vector>

#include "scenes/ZBSound.h"

namespace zbtest {

class SoundSink : public ZBSoundSink {
  public:
    void play(ZBSoundEffect effect) override { played.push_back(effect); }
    // How often each effect was asked for since the last call.
    std::map<ZBSoundEffect, int> take() {
        std::map<ZBSoundEffect, int> counts;
        for (ZBSoundEffect e : played) ++counts[e];
        played.clear();
        return counts;
    }

    std::vector<ZBSoundEffect> played;
};

}  // namespace zbtest
