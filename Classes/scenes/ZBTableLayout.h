// Where everything on the play table lies, how big it is drawn and in which
// order: the layout of the 1080 x 1920 design screen, in design points. The
// opponent's side is the upper half, the player's the lower; the pot sits on
// the middle line.
#pragma once

#include <algorithm>
#include <string>

#include "engine/Geometry.h"
#include "game/ZBCardType.h"
#include "game/ZBGameTypes.h"
#include "scenes/ZBCard.h"
#include "scenes/ZBResource.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

namespace ZBTableLayout {

// --- fonts and scales ---------------------------------------------------------
constexpr float kCountFontSize = 64;
constexpr float kNameFontSize = 60;
constexpr float kStateFontSize = 64;
constexpr int kButtonFontSize = 64;
constexpr int kHelpButtonFontSize = 80;
constexpr float kBannerFontSize = 80;
constexpr float kCoinScale = 0.5f;
constexpr float kStackScale = 0.4f;
static_assert(kStackScale <= ZBCard::kScale, "the card back is decoded at the cards' scale");
constexpr int kDisconnectTitleFontSize = 120;
constexpr int kFinishTitleFontSize = 150;
constexpr float kEndReasonFontSize = 52;  // the line under the end window's title

// --- z-orders -------------------------------------------------------------------
constexpr int kZTable = 0;
constexpr int kZDealtCard = 10;
constexpr int kZWinMark = 12;
constexpr int kZBetLayer = 999;

// --- places (centres unless a label's anchor says otherwise) ----------------------
const engine::Vec2 kBackgroundPosition(540, 960);
const engine::Vec2 kMyPilePosition(80, 100);
const engine::Vec2 kFriendPilePosition(80, 1820);
const engine::Vec2 kMyBetPosition(400, 760);
const engine::Vec2 kFriendBetPosition(400, 1160);
const engine::Vec2 kPotPosition(400, 960);
// Count labels are anchored at their left middle, right of their coin.
const engine::Vec2 kMyBetLabelPosition(480, 760);
const engine::Vec2 kFriendBetLabelPosition(480, 1160);
const engine::Vec2 kPotLabelPosition(480, 960);
const engine::Vec2 kMyCoinLabelPosition(160, 100);
const engine::Vec2 kFriendCoinLabelPosition(160, 1820);
const engine::Vec2 kMyStatePosition(540, 560);
const engine::Vec2 kFriendStatePosition(540, 1360);
const engine::Vec2 kBetButtonPosition(880, 360);
const engine::Vec2 kFoldButtonPosition(200, 360);
const engine::Vec2 kHelpButtonPosition(980, 1840);
const engine::Vec2 kSoundButtonPosition(980, 1670);  // below the help button
const engine::Vec2 kFriendWinMarkPosition(650, 1770);
const engine::Vec2 kMyWinMarkPosition(650, 450);
const engine::Vec2 kMyNamePosition(540, 50);
const engine::Vec2 kFriendNamePosition(540, 1870);
constexpr float kNameWidth = 720;  // clear of the help button beside the opponent's name
// Between the opponent's status and his dealt card: nothing else is there.
const engine::Vec2 kStatusLinePosition(540, 1440);
constexpr float kChooseFirstX[2] = {340, 740};  // left (position 0) and right (1)
constexpr float kChooseFirstY = 960;
constexpr float kPointerBelowY = 660;   // under a card: the player's side
constexpr float kPointerAboveY = 1260;  // over a card: the opponent's side
constexpr float kPointerUp = -90;       // degrees; the picture points right
constexpr float kPointerDown = 90;
// The computer's time to pick: a bar under the choose-first cards.
const engine::Vec2 kCountdownPosition(540, 600);
const engine::Size kCountdownSize(640, 18);
const engine::Vec2 kBannerStart(1280, 960);  // just off the right edge
const engine::Vec2 kBannerMiddle(540, 960);
const engine::Vec2 kBannerEnd(-200, 960);
const engine::Vec2 kMyCardPosition(540, 300);
const engine::Vec2 kFriendCardPosition(540, 1620);
const engine::Vec2 kCardOffTable(-540, 960);
const engine::Size kMessageWindowSize(900, 800);
const engine::Vec2 kMessageWindowPosition(540 - 450, 960 - 400);
const engine::Vec2 kWinParticlesPosition(540, 960);

// --- the card stack -------------------------------------------------------------
// 13 pictures at the right edge, each 3 points left of and 4 above the one
// below, half of each off the screen; one stands for up to 4 cards.
constexpr int kStackPictures = 13;
constexpr int kCardsPerStackPicture = 4;
constexpr float kStackX = 1080;
constexpr float kStackY = 940;
constexpr float kStackStepX = -3;
constexpr float kStackStepY = 4;

// No run of coins is longer than the game's chips, nor a stack than the
// deck, whatever a count says: nothing on the table is sized beyond them.
constexpr int kMostCoins = 2 * kStartChips;
constexpr int kMostStack = ZBCardRank::kDeckSize;
inline int coinsWithin(int count) {
    return std::clamp(count, 0, kMostCoins);
}
// A count of cards in the stack, -1 for unknown.
inline int stackWithin(int count) {
    return std::clamp(count, -1, kMostStack);
}
// How many stack pictures show count cards.
inline int stackPicturesFor(int count) {
    return (count + kCardsPerStackPicture - 1) / kCardsPerStackPicture;
}
// The place of stack picture i (0 the lowest); picture kStackPictures and
// above lie where more pictures would.
inline engine::Vec2 stackPicturePosition(int i) {
    return engine::Vec2(kStackX + kStackStepX * i, kStackY + kStackStepY * i);
}

// A picture of the table; an empty sprite when the file cannot be loaded, so
// a missing picture never breaks the layout.
engine::Sprite* picture(ImageResourceID id);
// A centred label in the table's font and colour.
engine::Label* tableLabel(const std::string& text, float fontSize);
// A count: left-aligned, anchored at its left middle.
engine::Label* countLabel(const std::string& text, engine::Vec2 position, uint8_t opacity);

}  // namespace ZBTableLayout
