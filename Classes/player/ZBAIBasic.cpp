#include "ZBAIBasic.h"

#include <algorithm>
#include <cstdlib>

#include "100VEK/VekUtil.h"
#include "ZBGameInfoReader.h"
#include "game/ZBBetLimits.h"
#include "game/ZBCardType.h"
#include "game/ZBRemoteCommand.h"
#include "remote/ZBRemoteAI.h"

namespace {
constexpr unsigned kSnapshotFields = ZBGameInfoReader::kStackCard |
                                     ZBGameInfoReader::kChipsAndBets |
                                     ZBGameInfoReader::kBettingPlayer | ZBGameInfoReader::kAction;
}  // namespace

ZBAIBasic* ZBAIBasic::create() {
    return engine::createAutoreleased<ZBAIBasic>();
}

bool ZBAIBasic::init() {
    if (!Node::init()) return false;
    myName = "CPU";
    gameState = kGameStateNone;
    createCardStack();
    return true;
}

ZBAIBasic::~ZBAIBasic() {
    setRemote(nullptr);
}

void ZBAIBasic::setRemote(ZBRemoteAI* newRemote) {
    // A connection that outlives this player must not deliver to it.
    if (remote) {
        if (remote->getObserver() == this) remote->setObserver(nullptr);
        remote->release();
    }
    remote = newRemote;
    if (!remote) return;
    remote->retain();
    remote->setObserver(this);
    send(ZBRemoteCommand::createCommandAddUser(myName));
}

void ZBAIBasic::send(std::string command) {
    if (remote) remote->sendToServer(std::move(command), [](std::string) {});
}

void ZBAIBasic::runAfter(float delay, std::function<void()> fn) {
    VekUtil::runAfter(delay, this, std::move(fn));
}

int ZBAIBasic::getMinBetCoin() const {
    return ZBBetLimits::getMinBetCoin(gameInfo, myIndex);
}

int ZBAIBasic::getMaxBetCoin() const {
    return ZBBetLimits::getMaxBetCoin(gameInfo, myIndex);
}

int ZBAIBasic::calcBetAction(int& amount) {
    const int decision = static_cast<int>(lrand48() % 3);
    if (decision == kDecisionRaise) {
        const int minimum = getMinBetCoin();
        const int range = getMaxBetCoin() - minimum;
        // An empty range (no room above the minimum) bets the minimum.
        amount = range > 0 ? minimum + static_cast<int>(lrand48() % range) : minimum;
    }
    return decision;
}

void ZBAIBasic::onReceiveFromRemote(std::string message) {
    // The text is the player's own: read where it lies, in one pass.
    ZBServerMessage read;
    if (read.read(message)) dispatch(read);
}

void ZBAIBasic::dispatch(const ZBServerMessage& message) {
    int32_t code = -1;
    if (!message.get(ZBServerMessage::kServerCode, code)) return;
    observeMessage(code, message);
    switch (code) {
        case kServerCodeChooseFirst:
            ZBGameInfoReader::readState(message, gameState);
            aiChooseFirst();
            break;
        case kServerCodeChooseResult:
            ZBGameInfoReader::readState(message, gameState);
            aiRequestCard();
            break;
        case kServerCodeDrawCard:
            aiDrawCard(message);
            break;
        case kServerCodeMatchResult:
            aiMatchResult(message);
            break;
        case kServerCodeTurn:
            aiTurn(message);
            break;
        case kServerCodeUserIndex:
            message.get(ZBServerMessage::kUserIndex, myIndex);
            break;
        default:
            break;  // finish and disconnect are the play scene's business
    }
}

void ZBAIBasic::observeMessage(int32_t, const ZBServerMessage&) {}

void ZBAIBasic::setGameInfo(const ZBServerMessage& message) {
    ZBGameInfoReader::read(message, kSnapshotFields, gameInfo, &gameState);
}

void ZBAIBasic::createCardStack() {
    cardStack.clear();
    stackByRank.fill(0);
    for (int32_t card = 0; card < ZBCardRank::kDeckSize; ++card) {
        cardStack.push_back(card);
        ++stackByRank[size_t(ZBCardRank::getCardNum(card))];
    }
    inStack.fill(true);
}

void ZBAIBasic::removeCardFromCardStack(int card) {
    // The list holds each card once at most.
    if (!isInCardStack(card)) return;
    cardStack.erase(std::find(cardStack.begin(), cardStack.end(), card));
    inStack[size_t(card)] = false;
    --stackByRank[size_t(ZBCardRank::getCardNum(card))];
}

void ZBAIBasic::aiChooseFirst() {
    scheduleOnce(
        [this] {
            // Silent when the other player's pick has already been announced.
            if (gameState != kGameStateChooseFirst) return;
            const int position = static_cast<int>(lrand48() % 2);
            if (remote)
                remote->sendToServer(
                    ZBRemoteCommand::createCommandResultFirstChoose(myIndex, position), nullptr);
        },
        kThinkDelay, kChooseFirstKey);
}

void ZBAIBasic::aiRequestCard() {
    send(ZBRemoteCommand::createCommandRequestCard(myIndex));
}

void ZBAIBasic::aiDrawCard(const ZBServerMessage& message) {
    ZBGameInfoReader::readDeal(message, myIndex, gameInfo, &gameState);
    if (gameInfo.bettingPlayer == myIndex) runAfter(kThinkDelay, [this] { aiBetAction(); });
}

void ZBAIBasic::aiMatchResult(const ZBServerMessage& message) {
    setGameInfo(message);
    for (ZBServerMessage::Member key : {ZBServerMessage::kPlayer1, ZBServerMessage::kPlayer2}) {
        int32_t card = -1;
        message.get(key, card);
        removeCardFromCardStack(card);
    }
    // Both cards of every match are revealed, so the list runs empty exactly
    // when the server's stack does (after 27 matches) and is rebuilt with it.
    if (cardStack.empty()) createCardStack();
    if (gameState != kGameStateFinish) runAfter(kThinkDelay, [this] { aiRequestCard(); });
}

void ZBAIBasic::aiTurn(const ZBServerMessage& message) {
    setGameInfo(message);
    // Level bets (action 1): the server announces the showdown by itself.
    if (gameInfo.bettingPlayer == myIndex && gameInfo.action == kActionBetsUnequal)
        runAfter(kThinkDelay, [this] { aiBetAction(); });
}

void ZBAIBasic::aiBetAction() {
    int amount = 0;
    const int decision = calcBetAction(amount);
    if (decision == kDecisionFold) {
        send(ZBRemoteCommand::createCommandBetting(myIndex, kBettingFold, 0));
    } else if (decision == kDecisionCall) {
        send(ZBRemoteCommand::createCommandBetting(myIndex, kBettingBet, getMinBetCoin()));
    } else {
        send(ZBRemoteCommand::createCommandBetting(myIndex, kBettingBet, amount));
    }
}
