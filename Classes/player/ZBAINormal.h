// The computer opponent of every one-device game: ZBAIBasic's play with a
// card-counting betting strategy. From the opponent's visible card and the
// cards not yet seen it estimates its chance of holding the higher card and
// turns that into a randomised chip limit that decides fold, call or raise.
#pragma once

#include "ZBAIBasic.h"

class ZBAINormal : public ZBAIBasic {
  public:
    // The whole stake the strategy reckons with, however many chips it holds.
    static constexpr int kStakeCap = 50;  // chips

    // A new player, auto-released; null when initialisation fails.
    static ZBAINormal* create();
    bool init() override;

    // Draws lrand48 once for the random factor unless the opponent shows a
    // joker, and once more for the divisor on a raise.
    int calcBetAction(int& amount) override;

  protected:
    ZBAINormal() = default;
    friend ZBAINormal* engine::createAutoreleased<ZBAINormal>();
};
