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
#include "scenes/ZBStatusLine.h"
#include "scenes/ZBTableLayout.h"
#include "scenes/ZBTableText.h"
#include "scenes/ZBText.h"
#include "scenes/ZBTopLayer.h"
#include "scenes/ZBWindowLayer.h"

using engine::Action;
using engine::Call;
using engine::Delay;
using engine::Label;
using engine::LayerColor;
using engine::Node;
using engine::RemoveSelf;
using engine::ScaleTo;
using engine::Sequence;
using engine::Sprite;
using engine::Vec2;

using namespace ZBTableLayout;

namespace {

constexpr const char* kHelpTitle = "Game Rules";  // the same in every language
constexpr const char* kHelpButtonText = "close";
constexpr const char* kUnnamedPlayer = "Player";  // the name a player joins with
constexpr const char* kWinParticleTexture = "particle_1.png";
constexpr const char* kWinParticleFile = "particle_1.plist";
constexpr int kZWindow = ZBWindowLayer::kZOrder;  // over everything else, the bet panel too
constexpr int kZWinParticles = kZWindow + 1;      // the win is celebrated over the end window
constexpr int kTagWinParticles = 999;
constexpr int kTagChooseCountdown = 998;
// Against the computer the pick is a race: it picks when its thinking time
// is up. A bar under the cards shrinks over that time, and the status line
// counts the seconds.
constexpr int kChooseSeconds = static_cast<int>(ZBAIBasic::kThinkDelay);

}  // namespace

// --- construction --------------------------------------------------------------

engine::Scene* ZBPlayLayer::createSceneWithRemote(ZBRemote* remote, const std::string& opponent,
                                                  const ZBServices& services) {
    engine::Scene* scene = engine::Scene::create();
    ZBPlayLayer* layer = createWithRemote(remote, opponent, services);
    if (!scene || !layer) return nullptr;
    scene->addChild(layer);
    return scene;
}

ZBPlayLayer* ZBPlayLayer::createWithRemote(ZBRemote* remote, const std::string& opponent,
                                           const ZBServices& services) {
    ZBPlayLayer* layer = create(services);
    if (!layer) return nullptr;
    layer->statistics = ZBTableStatistics(opponent, services.statistics);
    // Retained where it is stored, so the destructor's release always pairs.
    layer->remote = remote;
    if (remote) remote->retain();
    return layer;
}

ZBPlayLayer::ZBPlayLayer() : animations(this) {}

ZBPlayLayer* ZBPlayLayer::create(const ZBServices& services) {
    return engine::createAutoreleased<ZBPlayLayer>(services);
}

bool ZBPlayLayer::init(const ZBServices& services) {
    this->services = services;
    animations.setSound(services.sound);
    return init();
}

// The connection's observer is cleared only if it is still this layer's controller, so that one
// set by somebody else in the meantime stays.
ZBPlayLayer::~ZBPlayLayer() {
    // The connection may outlive the layer: it must not deliver to a deleted
    // controller.
    if (remote && controller && remote->getObserver() == controller.get())
        remote->setObserver(nullptr);
    // The controller was given the connection's pointer, so it goes first, while this layer's
    // reference still keeps the connection alive.
    controller.reset();
    if (remote) remote->release();
}

bool ZBPlayLayer::init() {
    if (!Layer::init()) return false;
    ZBCard::declarePictureSizes();  // the stack shows the card back too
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

    const auto count = [this](ZBTableCounts::Place place, Vec2 position, uint8_t opacity) {
        Label* label = countLabel(VekUtil::itos(counts.get(place)), position, opacity);
        addChild(label, kZTable);
        counts.show(place, label);
        return label;
    };
    myBetCoinLabel = count(ZBTableCounts::kMyBet, kMyBetLabelPosition, 0);
    friendBetCoinLabel = count(ZBTableCounts::kFriendBet, kFriendBetLabelPosition, 0);
    totalBetCoinLabel = count(ZBTableCounts::kPot, kPotLabelPosition, 0);

    for (Vec2 position : {kMyPilePosition, kFriendPilePosition}) {
        Sprite* pile = picture(kImageCoin);
        pile->setPosition(position);
        pile->setScale(kCoinScale);
        addChild(pile, kZTable);
    }
    count(ZBTableCounts::kMyPile, kMyCoinLabelPosition, 255);
    count(ZBTableCounts::kFriendPile, kFriendCoinLabelPosition, 255);

    myStateLabel = tableLabel("", kStateFontSize);
    myStateLabel->setPosition(kMyStatePosition);
    addChild(myStateLabel, kZTable);
    friendStateLabel = tableLabel("", kStateFontSize);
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
        animations.run({Delay::create(betCommandDelay(coin)), Call::create([this, coin] {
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
    if (ZBSoundButton* sound = ZBSoundButton::create(services.sound)) {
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
    controller->setBrokenTextSink(services.brokenTexts);
    if (ZBGameRecordStore* store = recorded ? services.records : nullptr) {
        record = store->beginGame({statistics.getOpponent(), mySeatName, friendSeatName});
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

void ZBPlayLayer::play(ZBSoundEffect effect) const {
    if (services.sound) services.sound->play(effect);
}

ZBCard* ZBPlayLayer::createCard(ZBCardType type) const {
    ZBCard* card = ZBCard::createWithType(type);
    card->setSound(services.sound);
    return card;
}

void ZBPlayLayer::setButtonsVisible(bool visible) {
    // The buttons come up when the player's turn begins.
    if (visible && !betButton->isVisible()) play(ZBSoundEffect::MyTurn);
    betButton->setVisible(visible);
    foldButton->setVisible(visible);
}

ZBCard* ZBPlayLayer::chooseFirstCard(int position) const {
    // Null once the card has been removed from the table, so callers test the result.
    return dynamic_cast<ZBCard*>(getChildByTag(kTagChooseFirstLeft + position));
}

bool ZBPlayLayer::isMe(int userIndex) const {
    // Without a controller nobody is "me", and a true result also tells the caller that the
    // controller exists.
    return controller && userIndex == controller->getMyIndex();
}

void ZBPlayLayer::tellCounts() {
    if (!controller) return;
    const ZBTableMirror& table = controller->getMirror();
    counts.tell(
        {table.myChips(), table.theirChips(), table.myBet(), table.theirBet(), table.getCarried()});
}

void ZBPlayLayer::changeMyCoinLabel(int delta) {
    counts.change(ZBTableCounts::kMyPile, delta);
}
void ZBPlayLayer::changeFriendCoinLabel(int delta) {
    counts.change(ZBTableCounts::kFriendPile, delta);
}
void ZBPlayLayer::changeMyBetCoinLabel(int delta) {
    counts.change(ZBTableCounts::kMyBet, delta);
}
void ZBPlayLayer::changeFriendBetCoinLabel(int delta) {
    counts.change(ZBTableCounts::kFriendBet, delta);
}
void ZBPlayLayer::changeTotalBetCoinLabel(int delta) {
    counts.change(ZBTableCounts::kPot, delta);
}

// --- controls --------------------------------------------------------------------

void ZBPlayLayer::menuPressed(engine::Ref* sender) {
    // While the bet panel is open the table's buttons do nothing, the help button included.
    if (betLayer->isVisible()) return;
    auto* item = dynamic_cast<Node*>(sender);
    if (!item) return;
    switch (item->getTag()) {
        case kTagBetButton:
            if (!controller) return;
            // The range has to be set before reset, which shows the minimum: the other way round
            // the label would start from the previous turn's minimum.
            showBetLayer();
            betLayer->reset();
            break;
        case kTagFoldButton:
            if (!controller) return;
            // A fold moves no coins, so unlike a bet it is sent without a delay.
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
    // Dereferences the controller, which menuPressed has checked before it calls this.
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
    Label* mine = tableLabel(myName, kNameFontSize);
    mine->setPosition(kMyNamePosition);
    VekUtil::fitWidth(mine, kNameWidth);
    addChild(mine, kZTable);
    Label* theirs = tableLabel(opponentName, kNameFontSize);
    theirs->setPosition(kFriendNamePosition);
    VekUtil::fitWidth(theirs, kNameWidth);
    addChild(theirs, kZTable);
}

void ZBPlayLayer::showChooseFirst(int joker) {
    const bool jokerLeft = joker == 0;
    jokerPosition = jokerLeft ? 0 : 1;
    statusLine->showOffer();
    if (statistics.againstComputer()) startChooseCountdown();
    ZBCard* left = createCard(jokerLeft ? kCardJokerBlack : kCardSpadesAce);
    ZBCard* right = createCard(jokerLeft ? kCardSpadesAce : kCardJokerBlack);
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
    holder->runAction(Sequence::create(steps));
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
        std::vector<ZBCard*> cards;
        for (int position = 0; position < 2; ++position) {
            if (ZBCard* card = chooseFirstCard(position)) cards.push_back(card);
        }
        animations.fadeOutChooseFirst({a, b}, cards);
    };
    animations.run({Delay::create(ZBPlayPacing::kRevealOtherDelay), Call::create(reveal),
                    Delay::create(ZBPlayPacing::kChooseShowTime), Call::create(remove),
                    Delay::create(ZBPlayPacing::kTableDelay),
                    Call::create([this] { showTable(); })});
}

void ZBPlayLayer::showTable() {
    for (int i = 0; i < kStackPictures; ++i) {
        Sprite* card = picture(kImageCardBack);
        card->setScale(kStackScale);
        card->setPosition(stackPicturePosition(i));
        addChild(card, kZTable, kTagStackFirst + i);
    }
    if (controller) controller->gameRequestCard();
}

void ZBPlayLayer::showCardStack(int count) {
    count = stackWithin(count);
    if (newCardsPending && count > 0) {
        newCardsPending = false;
        Label* banner = tableLabel(ZBText::getNewCards(), kBannerFontSize);
        banner->setPosition(kBannerStart);
        addChild(banner, kZTable);
        animations.crossBanner(banner);
    }
    if (count == 0) newCardsPending = true;
    const int shown = stackPicturesFor(count);
    for (int i = 0; i < kStackPictures; ++i) {
        if (Node* card = getChildByTag(kTagStackFirst + i)) card->setVisible(i < shown);
    }
}

Vec2 ZBPlayLayer::getCardStackPosition(int count) const {
    count = std::clamp(count, -1, kMostStack + 2);  // the two dealt cards lie above it
    return stackPicturePosition(stackPicturesFor(count));
}

void ZBPlayLayer::showDrawCard(ZBGameInfo info) {
    tellCounts();
    for (ZBCard** card : {&myCard, &friendCard}) {
        if (!*card) continue;
        (*card)->removeFromParent();
        *card = nullptr;
    }
    pacing.dealArrived();
    animations.run({Call::create([this, info] {
                        if (info.carriedChip == 0) showBaseBetAnimation();
                    }),
                    Delay::create(ZBPlayPacing::kAnteToDealDelay),
                    Call::create([this, info] { showDrawCardAnimation(info); })});
}

void ZBPlayLayer::showTurn(ZBGameInfo info, int betPlayer, int betCoin) {
    tellCounts();
    if (pacing.afterDeal([this, info, betPlayer, betCoin] { showTurn(info, betPlayer, betCoin); }))
        return;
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
    if (pacing.turnCame()) setButtonsVisible(true);
}

void ZBPlayLayer::showMatchResult(ZBGameInfo info, int winUser, bool aceFold, int foldUser) {
    tellCounts();
    const auto again = [this, info, winUser, aceFold, foldUser] {
        showMatchResult(info, winUser, aceFold, foldUser);
    };
    // A fold can come while the opponent's last bet is still flying in: the
    // bets go into the pot once all their coins have landed, so that none of
    // them is lost from the table's counts.
    if (pacing.afterDeal(again) || pacing.afterBetCoins(again)) return;
    statistics.match(winUser == kNoUser, isMe(winUser),
                     getTotalBetCoin() + getMyBetCoin() + getFriendBetCoin());
    if (myCard && controller)
        myCard->setType(static_cast<ZBCardType>(info.cardOf(controller->getMyIndex())));
    const auto flipMine = Call::create([this] {
        if (myCard) myCard->flip();
    });
    const auto clear = Call::create([this] { showClearTableAnimation(); });
    if (winUser == kNoUser) {
        // A draw: the pot stays in the middle for the next match.
        showBetCoinMergeAnimation();
        const int pot = getTotalBetCoin();
        animations.run({Delay::create(ZBPlayPacing::kRevealMyCardDelay), flipMine,
                        Call::create([this, pot] { statusLine->showDraw(pot); }),
                        Delay::create(ZBPlayPacing::kWinnerDelay), clear});
        return;
    }
    if (info.action == kActionFold) {
        (isMe(foldUser) ? myStateLabel : friendStateLabel)->setString(ZBText::getFold());
        const bool joker = ZBTable::foldKind(ZBCard::getCardNum(info.cardOf(foldUser))) ==
                           ZBTable::FoldKind::kJoker;
        statusLine->showFold(isMe(foldUser), aceFold ? ZBStatusLine::Fold::Ace
                                             : joker ? ZBStatusLine::Fold::Joker
                                                     : ZBStatusLine::Fold::Plain);
    }
    showBetCoinMergeAnimation();
    const int pot = getTotalBetCoin();
    animations.run({Delay::create(ZBPlayPacing::kRevealMyCardDelay), flipMine,
                    Delay::create(ZBPlayPacing::kWinnerDelay),
                    Call::create([this, winUser, aceFold, pot] {
                        (isMe(winUser) ? myWinMark : friendWinMark)->setVisible(true);
                        statusLine->showWin(isMe(winUser), pot, aceFold ? penaltyCoins() : 0);
                        showCoinTakeAnimation(winUser, aceFold);
                    }),
                    Delay::create(ZBPlayPacing::takeTime(pot)), clear});
}

// A window over the table whose button leads back to a new title scene.
static ZBWindowLayer* createMessageWindow(const std::string& title, int titleFontSize,
                                          const ZBServices& services) {
    ZBWindowLayer* window = ZBWindowLayer::create();
    window->setContentSize(kMessageWindowSize);
    window->setPosition(kMessageWindowPosition);
    window->setFontSize(titleFontSize);
    window->setTitle(title);
    window->setButtonFunc([services] { ZBTopLayer::returnToTitle(services); });
    return window;
}

void ZBPlayLayer::showDisconnect() {
    // One window says so, however often the link is reported lost.
    if (disconnectShown) return;
    disconnectShown = true;
    statusLine->showDisconnect();
    // A game cut short is counted apart; one that has a winner is counted
    // as won or lost when its end is shown.
    if (controller && controller->getGameState() != kGameStateFinish) statistics.abandoned();
    addChild(createMessageWindow(ZBText::getDisconnect(), kDisconnectTitleFontSize, services),
             kZWindow);
}

// --- animations ------------------------------------------------------------------

void ZBPlayLayer::showMyBetCoinAnimation(int count) {
    flyToBet(true, count);
}

void ZBPlayLayer::showFriendBetCoinAnimation(int count) {
    flyToBet(false, count);
}

void ZBPlayLayer::flyToBet(bool mine, int count) {
    count = coinsWithin(count);  // as many land as fly
    if (count == 0) return;
    pacing.betCoinsLaunched(count);
    Sprite* spot = mine ? myBetCoinSprite : friendBetCoinSprite;
    Label* label = mine ? myBetCoinLabel : friendBetCoinLabel;
    animations.runCoins({mine ? kMyPilePosition : kFriendPilePosition,
                         mine ? kMyBetPosition : kFriendBetPosition, ZBMatchAnimations::kCoinFlight,
                         [this, mine] { mine ? changeMyCoinLabel(-1) : changeFriendCoinLabel(-1); },
                         [this, mine, spot, label] {
                             mine ? changeMyBetCoinLabel(1) : changeFriendBetCoinLabel(1);
                             // Shown again: a merge leaves the bet spot invisible.
                             spot->setOpacity(255);
                             label->setOpacity(255);
                             pacing.betCoinLanded();
                         }},
                        count);
}

void ZBPlayLayer::showBaseBetAnimation() {
    showMyBetCoinAnimation(1);
    showFriendBetCoinAnimation(1);
}

void ZBPlayLayer::showDrawCardAnimation(ZBGameInfo info) {
    const bool meFirst = controller && controller->isFirst();
    // The opponent of user 1 is player 1; of anyone else, player 2.
    const auto friendType =
        static_cast<ZBCardType>(info.cardOf(controller && controller->getMyIndex() == 1 ? 0 : 1));
    showCardStack(info.stackCard);
    play(ZBSoundEffect::Deal);
    // The first bettor's card comes off the top of the stack.
    const int n = stackWithin(info.stackCard);
    myCard = createCard(kCardBack);
    myCard->setPosition(getCardStackPosition(meFirst ? n + 2 : n + 1));
    addChild(myCard, kZDealtCard);
    friendCard = createCard(friendType);
    friendCard->setPosition(getCardStackPosition(meFirst ? n + 1 : n + 2));
    addChild(friendCard, kZDealtCard);
    const float landing = animations.deal(myCard, friendCard, meFirst);

    // The controls wait until both cards are down and the opponent's shows
    // its face: nobody bets before seeing the one card he may see.
    const bool myTurn = isMe(info.bettingPlayer);
    statusLine->showDeal(myTurn);
    const bool nothingToChoose = myTurn && controller->getMinBetCoin() == 0;
    setButtonsVisible(false);
    animations.run({Delay::create(landing),
                    Call::create([this, deal = pacing.dealStarted(myTurn && !nothingToChoose)] {
                        if (pacing.dealLanded(deal)) setButtonsVisible(true);
                    })});
    // Nothing to choose: the only bet is 0, and it leaves at once.
    if (nothingToChoose) controller->gameBetting(kBettingBet, 0);
    pacing.dealShown();
}

void ZBPlayLayer::showBetCoinMergeAnimation() {
    animations.slideIntoPot(myBetCoinSprite, kPotPosition, kMyBetPosition);
    animations.slideIntoPot(friendBetCoinSprite, kPotPosition, kFriendBetPosition);
    animations.slideIntoPot(myBetCoinLabel, kPotLabelPosition, kMyBetLabelPosition);
    animations.slideIntoPot(friendBetCoinLabel, kPotLabelPosition, kFriendBetLabelPosition);
    animations.fadeInPot(totalBetCoinSprite);
    animations.fadeInPot(totalBetCoinLabel);
    changeTotalBetCoinLabel(getMyBetCoin() + getFriendBetCoin());
}

int ZBPlayLayer::myCall() const {
    return controller ? controller->getMirror().myCallAmount() : 0;
}

ZBTableText::BetKind ZBPlayLayer::myBetKind(int amount) const {
    const int chips = controller ? controller->getMirror().myChips() : 0;
    return ZBTableText::kindOf(amount, myCall(), chips);
}

int ZBPlayLayer::penaltyCoins() const {
    return controller ? coinsWithin(controller->getMirror().getLastMatch().penalty) : 0;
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
    const int penalty = penaltyCoins();

    std::vector<Action*> steps;
    animations.appendCoins(steps,
                           {kPotPosition, winnerPile, ZBMatchAnimations::kCoinFlight,
                            [this] { changeTotalBetCoinLabel(-1); }, winnerGains},
                           getTotalBetCoin());
    if (aceFold)
        animations.appendCoins(
            steps,
            {loserPile, winnerPile, ZBMatchAnimations::kPenaltyFlight, loserPays, winnerGains},
            penalty);
    steps.push_back(Call::create([this] {
        animations.fadeOutPot(totalBetCoinSprite);
        animations.fadeOutPot(totalBetCoinLabel);
    }));
    animations.run(std::move(steps));
}

void ZBPlayLayer::showClearTableAnimation() {
    friendWinMark->setVisible(false);
    myWinMark->setVisible(false);
    changeMyBetCoinLabel(-getMyBetCoin());
    changeFriendBetCoinLabel(-getFriendBetCoin());
    counts.settle();
    myStateLabel->setString("");
    friendStateLabel->setString("");
    for (ZBCard** card : {&myCard, &friendCard}) {
        if (!*card) continue;
        animations.slideOff(*card);
        *card = nullptr;
    }
    if (!controller) return;
    if (controller->getGameState() == kGameStateFinish) {
        animations.run(
            {Delay::create(ZBPlayPacing::kEndWindowDelay), Call::create([this] { showFinish(); })});
    } else {
        controller->gameRequestCard();
    }
}

void ZBPlayLayer::showFinish() {
    const bool won = controller && controller->getWinUser() == controller->getMyIndex();
    statusLine->showGameEnd(won);
    play(won ? ZBSoundEffect::Win : ZBSoundEffect::Lose);
    statistics.game(won);
    ZBWindowLayer* window = createMessageWindow(won ? ZBText::getWin() : ZBText::getLose(),
                                                kFinishTitleFontSize, services);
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
