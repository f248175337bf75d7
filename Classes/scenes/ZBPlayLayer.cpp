#include "scenes/ZBPlayLayer.h"

#include <algorithm>

#include "100VEK/VEKMenuItem.h"
#include "100VEK/VekUtil.h"
#include "engine/Action.h"
#include "engine/Device.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/LayerColor.h"
#include "engine/Menu.h"
#include "engine/ParticleSystem.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"
#include "platform/Native.h"
#include "player/ZBAIBasic.h"
#include "player/ZBGameController.h"
#include "player/ZBGameControllerListener.h"
#include "remote/ZBRemote.h"
#include "scenes/ZBBetLayer.h"
#include "scenes/ZBCard.h"
#include "scenes/ZBConstant.h"
#include "scenes/ZBGameRecordStore.h"
#include "scenes/ZBResource.h"
#include "scenes/ZBSound.h"
#include "scenes/ZBSoundButton.h"
#include "scenes/ZBStatisticsStore.h"
#include "scenes/ZBStatusLine.h"
#include "scenes/ZBTableText.h"
#include "scenes/ZBText.h"
#include "scenes/ZBTopLayer.h"
#include "scenes/ZBWindowLayer.h"

using engine::Action;
using engine::Call;
using engine::Delay;
using engine::FadeIn;
using engine::FadeOut;
using engine::Label;
using engine::LayerColor;
using engine::MoveTo;
using engine::Node;
using engine::RemoveSelf;
using engine::ScaleTo;
using engine::Sequence;
using engine::Sprite;
using engine::Vec2;

namespace {

// --- pictures, texts and sizes ---------------------------------------------
constexpr float kCountFontSize = 64;
constexpr float kNameFontSize = 60;
constexpr float kStateFontSize = 64;
constexpr int kButtonFontSize = 64;
constexpr int kHelpButtonFontSize = 80;
constexpr float kBannerFontSize = 80;
constexpr float kCoinScale = 0.5f;
constexpr float kStackScale = 0.4f;
static_assert(kStackScale <= ZBCard::kScale, "the card back is decoded at the cards' scale");
constexpr const char* kHelpTitle = "Game Rules";  // the same in every language
constexpr const char* kHelpButtonText = "close";
constexpr const char* kUnnamedPlayer = "Player";  // the name a player joins with
constexpr const char* kWinParticleTexture = "particle_1.png";
constexpr const char* kWinParticleFile = "particle_1.plist";

// --- z-orders and tags -------------------------------------------------------
constexpr int kZTable = 0;
constexpr int kZDealtCard = 10;
constexpr int kZWinMark = 12;
constexpr int kZBetLayer = 999;
constexpr int kZWindow = ZBWindowLayer::kZOrder;  // over everything else, the bet panel too
constexpr int kZWinParticles = kZWindow + 1;      // the win is celebrated over the end window
constexpr int kTagWinParticles = 999;
constexpr int kTagChooseCountdown = 998;
// Against the computer the pick is a race: it picks when its thinking time
// is up. A bar under the cards shrinks over that time, and the status line
// counts the seconds.
constexpr int kChooseSeconds = static_cast<int>(ZBAIBasic::kThinkDelay);
const Vec2 kCountdownPosition(540, 600);
const engine::Size kCountdownSize(640, 18);
constexpr int kStackPictures = 13;  // tags kTagStackFirst ... + 12
constexpr int kCardsPerStackPicture = 4;
// No run of coins is longer than the game's chips, nor a stack than the
// deck, whatever a count says: nothing on the table is sized beyond them.
constexpr int kMostCoins = 2 * kStartChips;
constexpr int kMostStack = ZBCardRank::kDeckSize;
// A count of chips, or of cards in the stack (-1 unknown), within those.
int coinsWithin(int count) {
    return std::clamp(count, 0, kMostCoins);
}
int stackWithin(int count) {
    return std::clamp(count, -1, kMostStack);
}

// --- positions (design points) ------------------------------------------------
const Vec2 kBackgroundPosition(540, 960);
const Vec2 kMyPilePosition(80, 100);
const Vec2 kFriendPilePosition(80, 1820);
const Vec2 kMyBetPosition(400, 760);
const Vec2 kFriendBetPosition(400, 1160);
const Vec2 kPotPosition(400, 960);
const Vec2 kMyBetLabelPosition(480, 760);
const Vec2 kFriendBetLabelPosition(480, 1160);
const Vec2 kPotLabelPosition(480, 960);
const Vec2 kMyCoinLabelPosition(160, 100);
const Vec2 kFriendCoinLabelPosition(160, 1820);
const Vec2 kMyStatePosition(540, 560);
const Vec2 kFriendStatePosition(540, 1360);
const Vec2 kBetButtonPosition(880, 360);
const Vec2 kFoldButtonPosition(200, 360);
const Vec2 kHelpButtonPosition(980, 1840);
const Vec2 kSoundButtonPosition(980, 1670);  // below the help button
const Vec2 kFriendWinMarkPosition(650, 1770);
const Vec2 kMyWinMarkPosition(650, 450);
const Vec2 kMyNamePosition(540, 50);
const Vec2 kFriendNamePosition(540, 1870);
constexpr float kNameWidth = 720;  // clear of the help button beside the opponent's name
// Between the opponent's status and his dealt card: nothing else is there.
const Vec2 kStatusLinePosition(540, 1440);
constexpr float kChooseFirstX[2] = {340, 740};  // left (tag 0) and right (tag 1)
constexpr float kChooseFirstY = 960;
constexpr float kPointerBelowY = 660;   // under a card: the player's side
constexpr float kPointerAboveY = 1260;  // over a card: the opponent's side
constexpr float kPointerUp = -90;       // degrees; the picture points right
constexpr float kPointerDown = 90;
constexpr float kStackX = 1080;
constexpr float kStackY = 940;
constexpr float kStackStepX = -3;
constexpr float kStackStepY = 4;
const Vec2 kBannerStart(1280, 960);
const Vec2 kBannerMiddle(540, 960);
const Vec2 kBannerEnd(-200, 960);
const Vec2 kMyCardPosition(540, 300);
const Vec2 kFriendCardPosition(540, 1620);
const Vec2 kCardOffTable(-540, 960);
const engine::Size kMessageWindowSize(900, 800);
const Vec2 kMessageWindowPosition(540 - 450, 960 - 400);
constexpr int kDisconnectTitleFontSize = 120;
constexpr int kFinishTitleFontSize = 150;
constexpr float kEndReasonFontSize = 52;  // the line under the end window's title
const Vec2 kWinParticlesPosition(540, 960);

// --- delays and durations (seconds) -------------------------------------------
constexpr double kCoinInterval = 0.05;    // between two coins of one movement
constexpr float kCoinFlight = 0.2f;       // pile to bet, pot to pile
constexpr float kPenaltyFlight = 0.4f;    // pile to pile
constexpr float kCoinLinger = 0.1f;       // a landed coin stays this long
constexpr double kBetCommandDelay = 0.5;  // after the last coin has left
constexpr float kRevealOtherDelay = 0.3f;
constexpr float kChooseShowTime = 2.0f;
constexpr float kChooseFadeTime = 0.3f;
constexpr float kTableDelay = 0.5f;
constexpr float kBannerMoveTime = 0.3f;
constexpr float kBannerPause = 1.0f;
constexpr float kAnteToDealDelay = 1.0f;
constexpr float kDealMoveTime = 0.1f;
constexpr float kDealStagger = 0.2f;  // the second card leaves this much later
constexpr float kDealToFlipDelay = 0.2f;
constexpr float kMergeMoveTime = 0.3f;
constexpr float kMergeFadeTime = 0.1f;
constexpr float kPotFadeTime = 0.1f;
constexpr float kRevealMyCardDelay = 1.0f;  // after the result
constexpr float kWinnerDelay = 1.0f;        // after the reveal
constexpr double kClearAfterTakeDelay = 2.0;
constexpr float kClearSlideTime = 0.2f;
// After the last match the end window waits until the cards have slid off
// and the table is still, so that nothing moves over or under it.
constexpr float kEndWindowDelay = kClearSlideTime + 0.3f;

Action* sequence(std::vector<Action*> steps) {
    return Sequence::create(steps);
}

// A picture of the table; an empty sprite when the file cannot be loaded, so
// a missing picture never breaks the layout.
Sprite* picture(ImageResourceID id) {
    Sprite* sprite = ZBResource::createSprite(id);
    return sprite ? sprite : Sprite::create();
}

}  // namespace

struct ZBPlayLayer::CoinRoute {
    Vec2 from, to;
    float flight;
    std::function<void()> leave, arrive;
};

// --- construction --------------------------------------------------------------

engine::Scene* ZBPlayLayer::createSceneWithRemote(ZBRemote* remote, const std::string& opponent) {
    engine::Scene* scene = engine::Scene::create();
    ZBPlayLayer* layer = createWithRemote(remote, opponent);
    if (!scene || !layer) return nullptr;
    scene->addChild(layer);
    return scene;
}

ZBPlayLayer* ZBPlayLayer::createWithRemote(ZBRemote* remote, const std::string& opponent) {
    ZBPlayLayer* layer = create();
    if (!layer) return nullptr;
    layer->opponent = opponent;
    // Retained where it is stored, so the destructor's release always pairs.
    layer->remote = remote;
    if (remote) remote->retain();
    return layer;
}

ZBPlayLayer* ZBPlayLayer::create() {
    return engine::createAutoreleased<ZBPlayLayer>();
}

ZBPlayLayer::~ZBPlayLayer() {
    // The connection may outlive the layer: it must not deliver to a deleted
    // controller.
    if (remote && controller && remote->getObserver() == controller.get())
        remote->setObserver(nullptr);
    controller.reset();
    if (remote) remote->release();
}

Label* ZBPlayLayer::createTableLabel(const std::string& text, float fontSize) {
    Label* label = Label::create(text, ZBConstant::getFont(), fontSize);
    label->setTextColor(ZBConstant::kTextColor);
    return label;
}

bool ZBPlayLayer::init() {
    if (!Layer::init()) return false;
    ZBCard::declarePictureSizes();  // the stack shows the card back too
    myCoin = friendCoin = kStartChips;
    myBetCoin = friendBetCoin = totalBetCoin = 0;
    newCardsPending = false;

    Sprite* background = picture(kImageBackground);
    background->setPosition(kBackgroundPosition);
    addChild(background, kZTable);

    const auto betSpot = [this](Vec2 position) {
        Sprite* coin = picture(kImageCoin);
        coin->setPosition(position);
        coin->setScale(kCoinScale);
        coin->setOpacity(0);
        addChild(coin, kZTable);
        return coin;
    };
    myBetCoinSprite = betSpot(kMyBetPosition);
    friendBetCoinSprite = betSpot(kFriendBetPosition);
    totalBetCoinSprite = betSpot(kPotPosition);

    const auto countLabel = [this](const std::string& text, Vec2 position, uint8_t opacity) {
        Label* label = Label::create(text, ZBConstant::getFont(), kCountFontSize, engine::Size(),
                                     engine::TextHAlignment::Left);
        label->setTextColor(ZBConstant::kTextColor);
        label->setAnchorPoint(Vec2(0, 0.5f));
        label->setPosition(position);
        label->setOpacity(opacity);
        addChild(label, kZTable);
        return label;
    };
    myBetCoinLabel = countLabel("0", kMyBetLabelPosition, 0);
    friendBetCoinLabel = countLabel("0", kFriendBetLabelPosition, 0);
    totalBetCoinLabel = countLabel("0", kPotLabelPosition, 0);

    for (Vec2 position : {kMyPilePosition, kFriendPilePosition}) {
        Sprite* pile = picture(kImageCoin);
        pile->setPosition(position);
        pile->setScale(kCoinScale);
        addChild(pile, kZTable);
    }
    myCoinLabel = countLabel(VekUtil::itos(kStartChips), kMyCoinLabelPosition, 255);
    friendCoinLabel = countLabel(VekUtil::itos(kStartChips), kFriendCoinLabelPosition, 255);

    myStateLabel = createTableLabel("", kStateFontSize);
    myStateLabel->setPosition(kMyStatePosition);
    addChild(myStateLabel, kZTable);
    friendStateLabel = createTableLabel("", kStateFontSize);
    friendStateLabel->setPosition(kFriendStatePosition);
    addChild(friendStateLabel, kZTable);

    statusLine = ZBStatusLine::create();
    statusLine->setPosition(kStatusLinePosition);
    addChild(statusLine, kZTable);

    betLayer = ZBBetLayer::create();
    if (!betLayer) return false;
    betLayer->setPosition(Vec2(0, 0));
    betLayer->setVisible(false);
    betLayer->setBetFunc([this](int coin) {
        statusLine->showMyBet(myBetKind(coin), coin - myCall());
        showMyBetCoinAnimation(coin);
        runOnLayer({Delay::create(betCommandDelay(coin)), Call::create([this, coin] {
                        if (controller) controller->gameBetting(kBettingBet, coin);
                    })});
        setButtonsVisible(false);
    });
    betLayer->setAmountMeaning([this](int amount) {
        return ZBTableText::betMeaning(myBetKind(amount), amount - myCall());
    });
    addChild(betLayer, kZBetLayer);

    const auto pressed = [this](engine::Ref* sender) { menuPressed(sender); };
    const std::string button = ZBResource::IMAGE(kImageButtonShort);
    betButton = VEKMenuItem::createMenuItem(ZBText::getBet(), kButtonFontSize, button, pressed);
    betButton->setPosition(kBetButtonPosition);
    betButton->setTag(kTagBetButton);
    betButton->setVisible(false);
    foldButton = VEKMenuItem::createMenuItem(ZBText::getFold(), kButtonFontSize, button, pressed);
    foldButton->setPosition(kFoldButtonPosition);
    foldButton->setTag(kTagFoldButton);
    foldButton->setVisible(false);
    VEKMenuItem* help = VEKMenuItem::createMenuItem("", kHelpButtonFontSize,
                                                    ZBResource::IMAGE(kImageHelpButton), pressed);
    help->setPosition(kHelpButtonPosition);
    help->setTag(kTagHelpButton);
    engine::Menu* menu = engine::Menu::create({betButton, foldButton, help});
    menu->setPosition(Vec2(0, 0));
    addChild(menu, kZTable);
    if (ZBSoundButton* sound = ZBSoundButton::create()) {
        sound->setPosition(kSoundButtonPosition);
        addChild(sound, kZTable, kTagSoundButton);
    }

    friendWinMark = picture(kImageButtonY);
    friendWinMark->setPosition(kFriendWinMarkPosition);
    friendWinMark->setVisible(false);
    addChild(friendWinMark, kZWinMark);
    myWinMark = picture(kImageButtonY);
    myWinMark->setPosition(kMyWinMarkPosition);
    myWinMark->setVisible(false);
    addChild(myWinMark, kZWinMark);

    engine::Device::setKeepScreenOn(true);
    return true;
}

void ZBPlayLayer::onEnter() {
    Layer::onEnter();
    // Entering again (a scene pushed over this one was popped) keeps the game.
    if (controller || !remote) return;
    controller = std::make_unique<ZBGameController>(this, remote);
    if (ZBGameRecordStore* store = recorded ? ZBGameRecordStore::getCurrent() : nullptr) {
        record = store->beginGame({opponent, mySeatName, friendSeatName});
        controller->setListener(record.get());
    }
    controller->gameInit();
}

void ZBPlayLayer::onExit() {
    Layer::onExit();
    engine::Device::setKeepScreenOn(false);
    Native::adPlay();
}

// --- helpers ---------------------------------------------------------------------

float ZBPlayLayer::betCommandDelay(int coins) {
    // The command leaves once the last coin has landed.
    return static_cast<float>(coins * kCoinInterval + kBetCommandDelay);
}

void ZBPlayLayer::runOnLayer(std::vector<Action*> steps) {
    runAction(sequence(std::move(steps)));
}

void ZBPlayLayer::setButtonsVisible(bool visible) {
    // The buttons come up when the player's turn begins.
    if (visible && !betButton->isVisible()) ZBSound::play(ZBSoundEffect::MyTurn);
    betButton->setVisible(visible);
    foldButton->setVisible(visible);
}

ZBCard* ZBPlayLayer::chooseFirstCard(int position) const {
    return dynamic_cast<ZBCard*>(getChildByTag(kTagChooseFirstLeft + position));
}

bool ZBPlayLayer::isMe(int userIndex) const {
    return controller && userIndex == controller->getMyIndex();
}

void ZBPlayLayer::recordMatch(int winUser, int pot) {
    if (opponent.empty()) return;
    const ZBStatistics::Outcome outcome = winUser == kNoUser ? ZBStatistics::Outcome::Drawn
                                          : isMe(winUser)    ? ZBStatistics::Outcome::Won
                                                             : ZBStatistics::Outcome::Lost;
    ZBStatisticsStore::update(
        [&](ZBStatistics& record) { record.recordMatch(opponent, outcome, pot); });
}

void ZBPlayLayer::recordGame(bool won) {
    if (opponent.empty()) return;
    ZBStatisticsStore::update([&](ZBStatistics& record) { record.recordGame(opponent, won); });
}

void ZBPlayLayer::setCount(Label* label, int* count, int delta) {
    // Kept within the game's chips, however many coins a run of texts moved.
    *count = coinsWithin(*count + std::clamp(delta, -kMostCoins, kMostCoins));
    label->setString(std::to_string(*count));
}

void ZBPlayLayer::changeMyCoinLabel(int delta) {
    setCount(myCoinLabel, &myCoin, delta);
}
void ZBPlayLayer::changeFriendCoinLabel(int delta) {
    setCount(friendCoinLabel, &friendCoin, delta);
}
void ZBPlayLayer::changeMyBetCoinLabel(int delta) {
    setCount(myBetCoinLabel, &myBetCoin, delta);
}
void ZBPlayLayer::changeFriendBetCoinLabel(int delta) {
    setCount(friendBetCoinLabel, &friendBetCoin, delta);
}
void ZBPlayLayer::changeTotalBetCoinLabel(int delta) {
    setCount(totalBetCoinLabel, &totalBetCoin, delta);
}

// --- controls --------------------------------------------------------------------

void ZBPlayLayer::menuPressed(engine::Ref* sender) {
    if (betLayer->isVisible()) return;
    auto* item = dynamic_cast<Node*>(sender);
    if (!item) return;
    switch (item->getTag()) {
        case kTagBetButton:
            if (!controller) return;
            showBetLayer();
            betLayer->reset();
            break;
        case kTagFoldButton:
            if (!controller) return;
            controller->gameBetting(kBettingFold, 0);
            setButtonsVisible(false);
            break;
        case kTagHelpButton:
            createHelp();
            break;
        default:
            break;
    }
}

void ZBPlayLayer::showBetLayer() {
    betLayer->setMinMax(controller->getMinBetCoin(), controller->getMaxBetCoin());
    betLayer->show();
}

void ZBPlayLayer::createHelp() {
    addChild(ZBWindowLayer::createRulesWindow(kHelpTitle, kHelpButtonText), kZWindow);
}

void ZBPlayLayer::choseFirstFunc(ZBCard* picked, ZBCard* other, int position) {
    stopChooseCountdown();
    picked->flip();
    picked->setTouchable(false);
    other->setTouchable(false);
    if (controller) controller->gameChooseFirst(position);
}

// --- reactions -------------------------------------------------------------------

void ZBPlayLayer::showPlayerName(std::string myName, std::string opponentName) {
    if (!mySeatName.empty()) myName = mySeatName;
    if (!friendSeatName.empty()) opponentName = friendSeatName;
    // The other device chose its name: shown only as far as it is printable.
    myName = VekUtil::getShownName(myName, kUnnamedPlayer);
    opponentName = VekUtil::getShownName(opponentName, ZBTableText::sameNamedOpponent());
    statusLine->setOpponentName(opponentName == myName ? ZBTableText::sameNamedOpponent()
                                                       : opponentName);
    Label* mine = createTableLabel(myName, kNameFontSize);
    mine->setPosition(kMyNamePosition);
    VekUtil::fitWidth(mine, kNameWidth);
    addChild(mine, kZTable);
    Label* theirs = createTableLabel(opponentName, kNameFontSize);
    theirs->setPosition(kFriendNamePosition);
    VekUtil::fitWidth(theirs, kNameWidth);
    addChild(theirs, kZTable);
}

void ZBPlayLayer::showChooseFirst(int joker) {
    const bool jokerLeft = joker == 0;
    jokerPosition = jokerLeft ? 0 : 1;
    statusLine->showOffer();
    if (opponent.rfind(ZBStatistics::kComputerPrefix, 0) == 0) startChooseCountdown();
    ZBCard* left = ZBCard::createWithType(jokerLeft ? kCardJokerBlack : kCardSpadesAce);
    ZBCard* right = ZBCard::createWithType(jokerLeft ? kCardSpadesAce : kCardJokerBlack);
    ZBCard* cards[2] = {left, right};
    for (int position = 0; position < 2; ++position) {
        ZBCard* card = cards[position];
        ZBCard* other = cards[1 - position];
        card->setPosition(Vec2(kChooseFirstX[position], kChooseFirstY));
        card->setTouchable(true);
        card->setOnTouch([this, card, other, position] { choseFirstFunc(card, other, position); });
        addChild(card, kZTable, kTagChooseFirstLeft + position);
    }
}

void ZBPlayLayer::startChooseCountdown() {
    // Scaled about its middle: the bar is centred on its holder.
    Node* holder = Node::create();
    holder->setPosition(kCountdownPosition);
    LayerColor* bar =
        LayerColor::create(ZBConstant::kTextColor, kCountdownSize.width, kCountdownSize.height);
    bar->setPosition(-kCountdownSize.width / 2, -kCountdownSize.height / 2);
    holder->addChild(bar);
    addChild(holder, kZTable, kTagChooseCountdown);
    holder->runAction(ScaleTo::create(static_cast<float>(kChooseSeconds), 0, 1));
    statusLine->showOffer(kChooseSeconds);
    std::vector<Action*> steps;
    for (int left = kChooseSeconds - 1; left > 0; --left) {
        steps.push_back(Delay::create(1));
        steps.push_back(Call::create([this, left] { statusLine->showOffer(left); }));
    }
    steps.push_back(Delay::create(1));
    steps.push_back(RemoveSelf::create());
    holder->runAction(sequence(steps));
}

void ZBPlayLayer::stopChooseCountdown() {
    if (Node* countdown = getChildByTag(kTagChooseCountdown)) countdown->removeFromParent();
}

void ZBPlayLayer::showChooseResult(int userIndex, int selectedIndex) {
    stopChooseCountdown();
    const int picked = selectedIndex == 0 ? 0 : 1;
    const int other = 1 - picked;
    // Who picks the joker bets first.
    const bool joker = picked == jokerPosition;
    statusLine->showPick(isMe(userIndex), joker, isMe(userIndex) == joker);
    Sprite* a = picture(kImageTriangle);
    Sprite* b = picture(kImageTriangle);
    // Each player's pointer comes from his side of the table.
    const bool mine = isMe(userIndex);
    a->setRotation(mine ? kPointerUp : kPointerDown);
    a->setPosition(Vec2(kChooseFirstX[picked], mine ? kPointerBelowY : kPointerAboveY));
    b->setRotation(mine ? kPointerDown : kPointerUp);
    b->setPosition(Vec2(kChooseFirstX[other], mine ? kPointerAboveY : kPointerBelowY));
    addChild(a, kZTable);
    addChild(b, kZTable);

    for (int position = 0; position < 2; ++position) {
        if (ZBCard* card = chooseFirstCard(position)) card->setTouchable(false);
    }
    ZBCard* pickedCard = chooseFirstCard(picked);
    if (pickedCard && !pickedCard->isFaceUp()) pickedCard->flip();

    const auto reveal = [this, other] {
        ZBCard* card = chooseFirstCard(other);
        if (card && !card->isFaceUp()) card->flip();
    };
    const auto remove = [this, a, b] {
        for (Sprite* pointer : {a, b})
            pointer->runAction(sequence({FadeOut::create(kChooseFadeTime), RemoveSelf::create()}));
        for (int position = 0; position < 2; ++position) {
            ZBCard* card = chooseFirstCard(position);
            if (!card) continue;
            card->getSprite()->runAction(FadeOut::create(kChooseFadeTime));
            card->runAction(sequence({Delay::create(kChooseFadeTime), RemoveSelf::create()}));
        }
    };
    runOnLayer({Delay::create(kRevealOtherDelay), Call::create(reveal),
                Delay::create(kChooseShowTime), Call::create(remove), Delay::create(kTableDelay),
                Call::create([this] { showTable(); })});
}

void ZBPlayLayer::showTable() {
    for (int i = 0; i < kStackPictures; ++i) {
        Sprite* card = picture(kImageCardBack);
        card->setScale(kStackScale);
        card->setPosition(Vec2(kStackX + kStackStepX * i, kStackY + kStackStepY * i));
        addChild(card, kZTable, kTagStackFirst + i);
    }
    if (controller) controller->gameRequestCard();
}

void ZBPlayLayer::showCardStack(int count) {
    count = stackWithin(count);
    if (newCardsPending && count > 0) {
        newCardsPending = false;
        Label* banner = createTableLabel(ZBText::getNewCards(), kBannerFontSize);
        banner->setPosition(kBannerStart);
        addChild(banner, kZTable);
        banner->runAction(
            sequence({MoveTo::create(kBannerMoveTime, kBannerMiddle), Delay::create(kBannerPause),
                      MoveTo::create(kBannerMoveTime, kBannerEnd), RemoveSelf::create()}));
    }
    if (count == 0) newCardsPending = true;
    const int shown = (count + kCardsPerStackPicture - 1) / kCardsPerStackPicture;
    for (int i = 0; i < kStackPictures; ++i) {
        if (Node* card = getChildByTag(kTagStackFirst + i)) card->setVisible(i < shown);
    }
}

Vec2 ZBPlayLayer::getCardStackPosition(int count) const {
    count = std::clamp(count, -1, kMostStack + 2);  // the two dealt cards lie above it
    const int shown = (count + kCardsPerStackPicture - 1) / kCardsPerStackPicture;
    return Vec2(kStackX + kStackStepX * shown, kStackY + kStackStepY * shown);
}

void ZBPlayLayer::showDrawCard(ZBGameInfo info) {
    for (ZBCard** card : {&myCard, &friendCard}) {
        if (!*card) continue;
        (*card)->removeFromParent();
        *card = nullptr;
    }
    dealPending = true;
    runOnLayer({Call::create([this, info] {
                    if (info.carriedChip == 0) showBaseBetAnimation(info);
                }),
                Delay::create(kAnteToDealDelay),
                Call::create([this, info] { showDrawCardAnimation(info); })});
}

void ZBPlayLayer::showTurn(ZBGameInfo info, int betPlayer, int betCoin) {
    if (dealPending) {
        afterDeal.push_back(
            [this, info, betPlayer, betCoin] { showTurn(info, betPlayer, betCoin); });
        return;
    }
    betCoin = coinsWithin(betCoin);
    if (!isMe(betPlayer)) showFriendBetCoinAnimation(betCoin);
    // The bet seen as it was made: the call it faced and the chips it came from.
    const int bettorBet = coinsWithin(info.betOf(betPlayer));
    const int otherBet = coinsWithin(info.betOf(ZBGameInfo::otherOf(betPlayer)));
    const int call = std::max(0, otherBet - (bettorBet - betCoin));
    const auto kind =
        ZBTableText::kindOf(betCoin, call, coinsWithin(info.chipOf(betPlayer)) + betCoin);
    const ZBStatusLine::Next next = info.action != kActionBetsUnequal ? ZBStatusLine::Next::Showdown
                                    : isMe(info.bettingPlayer)        ? ZBStatusLine::Next::Me
                                                               : ZBStatusLine::Next::Opponent;
    statusLine->showBet(isMe(betPlayer), kind, betCoin - call, next);
    if (!isMe(info.bettingPlayer) || info.action != kActionBetsUnequal) return;
    // A reply that beats the deal's cards waits for them like the deal does.
    if (dealLanded) {
        setButtonsVisible(true);
    } else {
        controlsDue = true;
    }
}

void ZBPlayLayer::showMatchResult(ZBGameInfo info, int winUser, bool aceFold, int foldUser) {
    if (dealPending) {
        afterDeal.push_back([this, info, winUser, aceFold, foldUser] {
            showMatchResult(info, winUser, aceFold, foldUser);
        });
        return;
    }
    if (betCoinsInFlight > 0) {
        // A fold can come while the opponent's last bet is still flying in:
        // the bets go into the pot once all their coins have landed, so that
        // none of them is lost from the table's counts.
        afterBetCoins = [this, info, winUser, aceFold, foldUser] {
            showMatchResult(info, winUser, aceFold, foldUser);
        };
        return;
    }
    recordMatch(winUser, totalBetCoin + myBetCoin + friendBetCoin);
    if (myCard && controller)
        myCard->setType(static_cast<ZBCardType>(info.cardOf(controller->getMyIndex())));
    const auto flipMine = Call::create([this] {
        if (myCard) myCard->flip();
    });
    const auto clear = Call::create([this] { showClearTableAnimation(); });
    if (winUser == kNoUser) {
        // A draw: the pot stays in the middle for the next match.
        showBetCoinMergeAnimation();
        const int pot = totalBetCoin;
        runOnLayer({Delay::create(kRevealMyCardDelay), flipMine,
                    Call::create([this, pot] { statusLine->showDraw(pot); }),
                    Delay::create(kWinnerDelay), clear});
        return;
    }
    if (info.action == kActionFold) {
        (isMe(foldUser) ? myStateLabel : friendStateLabel)->setString(ZBText::getFold());
        const bool joker = ZBCard::getCardNum(info.cardOf(foldUser)) == ZBCard::kJokerRank;
        statusLine->showFold(isMe(foldUser), aceFold ? ZBStatusLine::Fold::Ace
                                             : joker ? ZBStatusLine::Fold::Joker
                                                     : ZBStatusLine::Fold::Plain);
    }
    showBetCoinMergeAnimation();
    const int pot = totalBetCoin;
    const auto takeTime =
        static_cast<float>(coinsWithin(pot) * kCoinInterval + kClearAfterTakeDelay);
    runOnLayer({Delay::create(kRevealMyCardDelay), flipMine, Delay::create(kWinnerDelay),
                Call::create([this, winUser, aceFold, pot] {
                    (isMe(winUser) ? myWinMark : friendWinMark)->setVisible(true);
                    statusLine->showWin(isMe(winUser), pot,
                                        aceFold ? acePenalty(isMe(winUser)) : 0);
                    showCoinTakeAnimation(winUser, aceFold);
                }),
                Delay::create(takeTime), clear});
}

// A window over the table whose button leads back to a new title scene.
static ZBWindowLayer* createMessageWindow(const std::string& title, int titleFontSize) {
    ZBWindowLayer* window = ZBWindowLayer::create();
    window->setContentSize(kMessageWindowSize);
    window->setPosition(kMessageWindowPosition);
    window->setFontSize(titleFontSize);
    window->setTitle(title);
    window->setButtonFunc(ZBTopLayer::returnToTitle);
    return window;
}

void ZBPlayLayer::showDisconnect() {
    // One window says so, however often the link is reported lost.
    if (disconnectShown) return;
    disconnectShown = true;
    statusLine->showDisconnect();
    // A game cut short is counted apart; one that has a winner is counted
    // as won or lost when its end is shown.
    if (!opponent.empty() && controller && controller->getGameState() != kGameStateFinish)
        ZBStatisticsStore::update([&](ZBStatistics& record) { record.recordAbandoned(opponent); });
    addChild(createMessageWindow(ZBText::getDisconnect(), kDisconnectTitleFontSize), kZWindow);
}

// --- animations ------------------------------------------------------------------

void ZBPlayLayer::launchCoin(const CoinRoute& route) {
    route.leave();
    ZBSound::play(ZBSoundEffect::Coin);
    Sprite* coin = picture(kImageCoin);
    coin->setScale(kCoinScale);
    coin->setPosition(route.from);
    addChild(coin, kZTable);
    coin->runAction(sequence({MoveTo::create(route.flight, route.to), Call::create(route.arrive),
                              Delay::create(kCoinLinger), RemoveSelf::create()}));
}

void ZBPlayLayer::appendCoinSteps(std::vector<Action*>& steps, const CoinRoute& route, int count) {
    count = coinsWithin(count);
    if (count == 0) return;
    Action* launch = Call::create([this, route] { launchCoin(route); });
    Action* wait = Delay::create(static_cast<float>(kCoinInterval));
    for (int i = 0; i < count; ++i) {
        steps.push_back(launch->clone());
        steps.push_back(wait->clone());
    }
}

void ZBPlayLayer::runCoinSteps(const CoinRoute& route, int count) {
    std::vector<Action*> steps;
    appendCoinSteps(steps, route, count);
    if (!steps.empty()) runOnLayer(std::move(steps));
}

void ZBPlayLayer::showMyBetCoinAnimation(int count) {
    flyToBet(true, count);
}

void ZBPlayLayer::showFriendBetCoinAnimation(int count) {
    flyToBet(false, count);
}

void ZBPlayLayer::flyToBet(bool mine, int count) {
    count = coinsWithin(count);  // as many land as fly
    if (count == 0) return;
    betCoinsInFlight += count;
    Sprite* spot = mine ? myBetCoinSprite : friendBetCoinSprite;
    Label* label = mine ? myBetCoinLabel : friendBetCoinLabel;
    runCoinSteps(
        {mine ? kMyPilePosition : kFriendPilePosition, mine ? kMyBetPosition : kFriendBetPosition,
         kCoinFlight, [this, mine] { mine ? changeMyCoinLabel(-1) : changeFriendCoinLabel(-1); },
         [this, mine, spot, label] {
             mine ? changeMyBetCoinLabel(1) : changeFriendBetCoinLabel(1);
             // Shown again: a merge leaves the bet spot invisible.
             spot->setOpacity(255);
             label->setOpacity(255);
             betCoinLanded();
         }},
        count);
}

void ZBPlayLayer::betCoinLanded() {
    if (--betCoinsInFlight > 0 || !afterBetCoins) return;
    const std::function<void()> next = std::move(afterBetCoins);
    afterBetCoins = nullptr;
    next();
}

void ZBPlayLayer::showBaseBetAnimation(ZBGameInfo) {
    showMyBetCoinAnimation(1);
    showFriendBetCoinAnimation(1);
}

void ZBPlayLayer::showDrawCardAnimation(ZBGameInfo info) {
    const bool meFirst = controller && controller->isFirst();
    // The opponent of user 1 is player 1; of anyone else, player 2.
    const auto friendType =
        static_cast<ZBCardType>(info.cardOf(controller && controller->getMyIndex() == 1 ? 0 : 1));
    showCardStack(info.stackCard);
    ZBSound::play(ZBSoundEffect::Deal);
    // The first bettor's card comes off the top of the stack.
    const int n = stackWithin(info.stackCard);
    myCard = ZBCard::createWithType(kCardBack);
    myCard->setPosition(getCardStackPosition(meFirst ? n + 2 : n + 1));
    addChild(myCard, kZDealtCard);
    friendCard = ZBCard::createWithType(friendType);
    friendCard->setPosition(getCardStackPosition(meFirst ? n + 1 : n + 2));
    addChild(friendCard, kZDealtCard);

    ZBCard* theirs = friendCard;
    Action* myMove = MoveTo::create(kDealMoveTime, kMyCardPosition);
    Action* friendMove = MoveTo::create(kDealMoveTime, kFriendCardPosition);
    Action* flip = Call::create([theirs] { theirs->flip(); });
    if (meFirst) {
        myCard->runAction(myMove);
        friendCard->runAction(sequence(
            {Delay::create(kDealStagger), friendMove, Delay::create(kDealToFlipDelay), flip}));
    } else {
        myCard->runAction(sequence({Delay::create(kDealStagger), myMove}));
        friendCard->runAction(sequence({friendMove, Delay::create(kDealToFlipDelay), flip}));
    }

    // The controls wait until both cards are down and the opponent's shows
    // its face: nobody bets before seeing the one card he may see.
    const bool myTurn = isMe(info.bettingPlayer);
    statusLine->showDeal(myTurn);
    const bool nothingToChoose = myTurn && controller->getMinBetCoin() == 0;
    setButtonsVisible(false);
    controlsDue = myTurn && !nothingToChoose;
    dealLanded = false;
    const float myLanding = (meFirst ? 0 : kDealStagger) + kDealMoveTime;
    const float friendShown = (meFirst ? kDealStagger : 0) + kDealMoveTime + kDealToFlipDelay +
                              2 * ZBCard::kHalfFlipSeconds;
    runOnLayer({Delay::create(std::max(myLanding, friendShown)),
                Call::create([this, deal = ++dealsStarted] {
                    if (deal != dealsStarted) return;  // a later deal has taken over
                    dealLanded = true;
                    if (controlsDue) setButtonsVisible(true);
                })});
    // Nothing to choose: the only bet is 0, and it leaves at once.
    if (nothingToChoose) controller->gameBetting(kBettingBet, 0);
    dealPending = false;
    std::vector<std::function<void()>> waiting;
    waiting.swap(afterDeal);
    for (const auto& show : waiting) show();
}

void ZBPlayLayer::showBetCoinMergeAnimation() {
    const auto slide = [](Node* node, Vec2 pot, Vec2 home) {
        node->runAction(sequence({MoveTo::create(kMergeMoveTime, pot),
                                  FadeOut::create(kMergeFadeTime), MoveTo::create(0, home)}));
    };
    slide(myBetCoinSprite, kPotPosition, kMyBetPosition);
    slide(friendBetCoinSprite, kPotPosition, kFriendBetPosition);
    slide(myBetCoinLabel, kPotLabelPosition, kMyBetLabelPosition);
    slide(friendBetCoinLabel, kPotLabelPosition, kFriendBetLabelPosition);
    for (Node* pot :
         {static_cast<Node*>(totalBetCoinSprite), static_cast<Node*>(totalBetCoinLabel)})
        pot->runAction(sequence({Delay::create(kMergeMoveTime), FadeIn::create(kPotFadeTime)}));
    changeTotalBetCoinLabel(myBetCoin + friendBetCoin);
}

int ZBPlayLayer::myCall() const {
    if (!controller) return 0;
    const ZBGameInfo& info = controller->getGameInfo();
    const int me = controller->getMyIndex();
    return std::max(0, info.betOf(ZBGameInfo::otherOf(me)) - info.betOf(me));
}

ZBTableText::BetKind ZBPlayLayer::myBetKind(int amount) const {
    const int chips = controller ? controller->getGameInfo().chipOf(controller->getMyIndex()) : 0;
    return ZBTableText::kindOf(amount, myCall(), chips);
}

int ZBPlayLayer::acePenalty(bool mineWins) const {
    return std::min(mineWins ? friendCoin : myCoin, kAcePenalty);
}

void ZBPlayLayer::showCoinTakeAnimation(int winUser, bool aceFold) {
    changeMyBetCoinLabel(0);
    changeFriendBetCoinLabel(0);
    const bool mine = isMe(winUser);
    const Vec2 winnerPile = mine ? kMyPilePosition : kFriendPilePosition;
    const Vec2 loserPile = mine ? kFriendPilePosition : kMyPilePosition;
    const std::function<void()> winnerGains = [this, mine] {
        mine ? changeMyCoinLabel(1) : changeFriendCoinLabel(1);
    };
    const std::function<void()> loserPays = [this, mine] {
        mine ? changeFriendCoinLabel(-1) : changeMyCoinLabel(-1);
    };
    const int penalty = acePenalty(mine);

    std::vector<Action*> steps;
    appendCoinSteps(steps,
                    {kPotPosition, winnerPile, kCoinFlight, [this] { changeTotalBetCoinLabel(-1); },
                     winnerGains},
                    totalBetCoin);
    if (aceFold)
        appendCoinSteps(steps, {loserPile, winnerPile, kPenaltyFlight, loserPays, winnerGains},
                        penalty);
    steps.push_back(Call::create([this] {
        totalBetCoinSprite->runAction(FadeOut::create(kPotFadeTime));
        totalBetCoinLabel->runAction(FadeOut::create(kPotFadeTime));
    }));
    runOnLayer(std::move(steps));
}

void ZBPlayLayer::showClearTableAnimation() {
    friendWinMark->setVisible(false);
    myWinMark->setVisible(false);
    changeMyBetCoinLabel(-myBetCoin);
    changeFriendBetCoinLabel(-friendBetCoin);
    myStateLabel->setString("");
    friendStateLabel->setString("");
    for (ZBCard** card : {&myCard, &friendCard}) {
        if (!*card) continue;
        (*card)->runAction(
            sequence({MoveTo::create(kClearSlideTime, kCardOffTable), RemoveSelf::create()}));
        *card = nullptr;
    }
    if (!controller) return;
    if (controller->getGameState() == kGameStateFinish) {
        runOnLayer({Delay::create(kEndWindowDelay), Call::create([this] { showFinish(); })});
    } else {
        controller->gameRequestCard();
    }
}

void ZBPlayLayer::showFinish() {
    const bool won = controller && controller->getWinUser() == controller->getMyIndex();
    statusLine->showGameEnd(won);
    ZBSound::play(won ? ZBSoundEffect::Win : ZBSoundEffect::Lose);
    recordGame(won);
    ZBWindowLayer* window =
        createMessageWindow(won ? ZBText::getWin() : ZBText::getLose(), kFinishTitleFontSize);
    // The loser is the one without chips: the window says so under its title.
    window->setMessage(ZBTableText::outOfChips(!won, statusLine->getOpponentName()));
    window->getMessageLabel()->setAlignment(engine::TextHAlignment::Center);
    window->getMessageLabel()->setFontSize(kEndReasonFontSize);
    addChild(window, kZWindow);
    if (!won) return;
    engine::TextureCache::getInstance()->addImage(kWinParticleTexture);
    engine::ParticleSystem* particles = engine::ParticleSystem::create(kWinParticleFile);
    if (!particles) return;
    particles->setPosition(kWinParticlesPosition);
    particles->setAutoRemoveOnFinish(true);
    addChild(particles, kZWinParticles, kTagWinParticles);
}
