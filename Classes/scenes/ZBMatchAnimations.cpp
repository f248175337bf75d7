#include "scenes/ZBMatchAnimations.h"

#include <algorithm>

#include "engine/Action.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "scenes/ZBCard.h"
#include "scenes/ZBSound.h"
#include "scenes/ZBTableLayout.h"

using engine::Action;
using engine::Call;
using engine::Delay;
using engine::FadeIn;
using engine::FadeOut;
using engine::MoveTo;
using engine::RemoveSelf;
using engine::Sequence;
using namespace ZBTableLayout;

namespace {

// Seconds.
constexpr float kCoinLinger = 0.1f;  // a landed coin stays this long
constexpr float kDealMoveTime = 0.1f;
constexpr float kDealStagger = 0.2f;  // the second card leaves this much later
constexpr float kDealToFlipDelay = 0.2f;
constexpr float kMergeMoveTime = 0.3f;
constexpr float kMergeFadeTime = 0.1f;
constexpr float kPotFadeTime = 0.1f;
constexpr float kBannerMoveTime = 0.3f;
constexpr float kBannerPause = 1.0f;
constexpr float kChooseFadeTime = 0.3f;

Action* sequence(std::vector<Action*> steps) {
    return Sequence::create(steps);
}

}  // namespace

void ZBMatchAnimations::run(std::vector<Action*> steps) {
    table->runAction(sequence(std::move(steps)));
}

void ZBMatchAnimations::launchCoin(const CoinRoute& route) {
    route.leave();
    if (sound) sound->play(ZBSoundEffect::Coin);
    engine::Sprite* coin = picture(kImageCoin);
    coin->setScale(kCoinScale);
    coin->setPosition(route.from);
    table->addChild(coin, kZTable);
    coin->runAction(sequence({MoveTo::create(route.flight, route.to), Call::create(route.arrive),
                              Delay::create(kCoinLinger), RemoveSelf::create()}));
}

void ZBMatchAnimations::appendCoins(std::vector<Action*>& steps, const CoinRoute& route,
                                    int count) {
    count = coinsWithin(count);
    if (count == 0) return;
    Action* launch = Call::create([this, route] { launchCoin(route); });
    Action* wait = Delay::create(static_cast<float>(kCoinInterval));
    for (int i = 0; i < count; ++i) {
        steps.push_back(launch->clone());
        steps.push_back(wait->clone());
    }
}

void ZBMatchAnimations::runCoins(const CoinRoute& route, int count) {
    std::vector<Action*> steps;
    appendCoins(steps, route, count);
    if (!steps.empty()) run(std::move(steps));
}

float ZBMatchAnimations::deal(ZBCard* mine, ZBCard* theirs, bool meFirst) {
    Action* myMove = MoveTo::create(kDealMoveTime, kMyCardPosition);
    Action* friendMove = MoveTo::create(kDealMoveTime, kFriendCardPosition);
    Action* flip = Call::create([theirs] { theirs->flip(); });
    if (meFirst) {
        mine->runAction(myMove);
        theirs->runAction(sequence(
            {Delay::create(kDealStagger), friendMove, Delay::create(kDealToFlipDelay), flip}));
    } else {
        mine->runAction(sequence({Delay::create(kDealStagger), myMove}));
        theirs->runAction(sequence({friendMove, Delay::create(kDealToFlipDelay), flip}));
    }
    const float myLanding = (meFirst ? 0 : kDealStagger) + kDealMoveTime;
    const float friendShown = (meFirst ? kDealStagger : 0) + kDealMoveTime + kDealToFlipDelay +
                              2 * ZBCard::kHalfFlipSeconds;
    return std::max(myLanding, friendShown);
}

void ZBMatchAnimations::slideIntoPot(engine::Node* node, engine::Vec2 pot, engine::Vec2 home) {
    node->runAction(sequence({MoveTo::create(kMergeMoveTime, pot), FadeOut::create(kMergeFadeTime),
                              MoveTo::create(0, home)}));
}

void ZBMatchAnimations::fadeInPot(engine::Node* node) {
    node->runAction(sequence({Delay::create(kMergeMoveTime), FadeIn::create(kPotFadeTime)}));
}

void ZBMatchAnimations::fadeOutPot(engine::Node* node) {
    node->runAction(FadeOut::create(kPotFadeTime));
}

void ZBMatchAnimations::slideOff(ZBCard* card) {
    card->runAction(
        sequence({MoveTo::create(kClearSlideTime, kCardOffTable), RemoveSelf::create()}));
}

void ZBMatchAnimations::crossBanner(engine::Label* banner) {
    banner->runAction(
        sequence({MoveTo::create(kBannerMoveTime, kBannerMiddle), Delay::create(kBannerPause),
                  MoveTo::create(kBannerMoveTime, kBannerEnd), RemoveSelf::create()}));
}

void ZBMatchAnimations::fadeOutChooseFirst(const std::vector<engine::Sprite*>& pointers,
                                           const std::vector<ZBCard*>& cards) {
    for (engine::Sprite* pointer : pointers)
        pointer->runAction(sequence({FadeOut::create(kChooseFadeTime), RemoveSelf::create()}));
    for (ZBCard* card : cards) {
        card->getSprite()->runAction(FadeOut::create(kChooseFadeTime));
        card->runAction(sequence({Delay::create(kChooseFadeTime), RemoveSelf::create()}));
    }
}
