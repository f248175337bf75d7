#include "ZBAIBasic.h"

#include <algorithm>
#include <cstdlib>

#include "engine/Action.h"
#include "game/ZBRemoteCommand.h"
#include "remote/ZBRemoteAI.h"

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
    // Gives back the retained connection and, if this player is still its observer, clears that
    // pointer before it dangles.
    setRemote(nullptr);
}

void ZBAIBasic::setRemote(ZBRemoteAI* newRemote) {
    // A connection that outlives this player must not deliver to it.
    if (remote) {
        // Another observer may have taken over the connection since; that one must stay in place.
        if (remote->getObserver() == this) remote->setObserver(nullptr);
        remote->release();
    }
    remote = newRemote;
    if (!remote) return;
    remote->retain();
    // Set before the join command goes out, because the server can send messages while it is still
    // handling a command.
    remote->setObserver(this);
    send(ZBRemoteCommand::createCommandAddUser(myName));
}

void ZBAIBasic::send(std::string command) {
    // The reply text is ignored; play advances only on pushed server messages.
    if (remote) remote->sendToServer(std::move(command), [](std::string) {});
}

void ZBAIBasic::runAfter(float delay, std::function<void()> fn) {
    engine::CallAfter::runOn(this, delay, std::move(fn));
}

int ZBAIBasic::calcBetAction(int& amount) {
    const int decision = static_cast<int>(lrand48() % 3);
    if (decision == kDecisionRaise) {
        const int minimum = getMinBetCoin();
        // The remainder runs from 0 to range - 1, so the maximum itself is never drawn: limits of
        // 2 and 10 give 2 to 9. For a fold or a call amount is left untouched.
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
    ZBTableMirror::Update update;
    if (!mirror.decode(message, update)) return;
    observeMessage(update);
    switch (update.code) {
        case kServerCodeChooseFirst:
            setGameInfo(update);
            aiChooseFirst();
            break;
        case kServerCodeChooseResult:
            setGameInfo(update);
            aiRequestCard();
            break;
        case kServerCodeDrawCard:
            aiDrawCard(update);
            break;
        case kServerCodeMatchResult:
            aiMatchResult(update);
            break;
        case kServerCodeTurn:
            aiTurn(update);
            break;
        default:
            // Finish and disconnect are the play scene's business: the
            // state stays as the last match left it.
            mirror.apply(update);
            break;
    }
}

void ZBAIBasic::observeMessage(const ZBTableMirror::Update&) {}

void ZBAIBasic::setGameInfo(const ZBTableMirror::Update& message) {
    mirror.apply(message);
    if (message.hasState) gameState = message.state;
}

std::vector<int32_t> ZBAIBasic::getCardStack() const {
    if (getCardCount().unseenTotal() == 0) return ZBCardCount().unseenCards();
    return getCardCount().unseenCards();
}

void ZBAIBasic::createCardStack() {
    mirror.cardCount().reset();
}

void ZBAIBasic::removeCardFromCardStack(int card) {
    mirror.cardCount().see(card);
}

void ZBAIBasic::aiChooseFirst() {
    scheduleOnce(
        [this] {
            // Silent when the other player's pick has already been announced.
            if (gameState != kGameStateChooseFirst) return;
            const int position = static_cast<int>(lrand48() % 2);
            if (remote)
                remote->sendToServer(
                    ZBRemoteCommand::createCommandResultFirstChoose(getMyIndex(), position),
                    nullptr);
        },
        kThinkDelay, kChooseFirstKey);
}

void ZBAIBasic::aiRequestCard() {
    send(ZBRemoteCommand::createCommandRequestCard(getMyIndex()));
}

void ZBAIBasic::aiDrawCard(const ZBTableMirror::Update& message) {
    setGameInfo(message);
    if (getGameInfo().bettingPlayer == getMyIndex())
        runAfter(kThinkDelay, [this] { aiBetAction(); });
}

void ZBAIBasic::aiMatchResult(const ZBTableMirror::Update& message) {
    // The table counts both cards as seen.
    setGameInfo(message);
    if (gameState != kGameStateFinish) runAfter(kThinkDelay, [this] { aiRequestCard(); });
}

void ZBAIBasic::aiTurn(const ZBTableMirror::Update& message) {
    setGameInfo(message);
    // Level bets (action 1): the server announces the showdown by itself.
    if (getGameInfo().bettingPlayer == getMyIndex() && getGameInfo().action == kActionBetsUnequal)
        runAfter(kThinkDelay, [this] { aiBetAction(); });
}

void ZBAIBasic::aiBetAction() {
    int amount = 0;
    const int decision = calcBetAction(amount);
    if (decision == kDecisionFold) {
        send(ZBRemoteCommand::createCommandBetting(getMyIndex(), kBettingFold, 0));
    } else if (decision == kDecisionCall) {
        send(ZBRemoteCommand::createCommandBetting(getMyIndex(), kBettingBet, getMinBetCoin()));
    } else {
        send(ZBRemoteCommand::createCommandBetting(getMyIndex(), kBettingBet, amount));
    }
}
