#include "scenes/ZBPlayPacing.h"

#include <utility>

#include "scenes/ZBTableLayout.h"

namespace {
constexpr double kBetCommandDelay = 0.5;  // after the last coin has left
}  // namespace

float ZBPlayPacing::betCommandDelay(int coins) {
    return static_cast<float>(coins * ZBMatchAnimations::kCoinInterval + kBetCommandDelay);
}

float ZBPlayPacing::takeTime(int pot) {
    return static_cast<float>(ZBTableLayout::coinsWithin(pot) * ZBMatchAnimations::kCoinInterval +
                              kClearAfterTakeDelay);
}

bool ZBPlayPacing::afterDeal(std::function<void()> show) {
    if (!dealPending) return false;
    waitingForDeal.push_back(std::move(show));
    return true;
}

void ZBPlayPacing::dealShown() {
    dealPending = false;
    std::vector<std::function<void()>> waiting;
    waiting.swap(waitingForDeal);
    for (const auto& show : waiting) show();
}

void ZBPlayPacing::betCoinLanded() {
    if (--betCoinsInFlight > 0 || !waitingForBetCoins) return;
    const std::function<void()> next = std::move(waitingForBetCoins);
    waitingForBetCoins = nullptr;
    next();
}

bool ZBPlayPacing::afterBetCoins(std::function<void()> show) {
    if (betCoinsInFlight <= 0) return false;
    waitingForBetCoins = std::move(show);
    return true;
}

int ZBPlayPacing::dealStarted(bool due) {
    controlsDue = due;
    landed = false;
    return ++dealsStarted;
}

bool ZBPlayPacing::dealLanded(int deal) {
    if (deal != dealsStarted) return false;  // a later deal has taken over
    landed = true;
    return controlsDue;
}

bool ZBPlayPacing::turnCame() {
    if (landed) return true;
    controlsDue = true;
    return false;
}
