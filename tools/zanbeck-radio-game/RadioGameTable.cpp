#include "RadioGameTable.h"

#include <algorithm>

#include "remote/ZBRemote.h"

namespace {
enum Move { kCall, kRaise, kFold, kAllIn };
// The betting pattern, one step per move, repeated: folds and raises early,
// an all-in at the end of each round so the game ends in a few matches.
constexpr Move kPattern[] = {kCall, kRaise, kFold, kCall, kRaise, kCall, kFold, kAllIn};
constexpr int kPatternLength = sizeof(kPattern) / sizeof(kPattern[0]);
constexpr int kRaiseBy = 2;
}  // namespace

RadioGameTable* RadioGameTable::create(ZBRemote* remote) {
    auto* table = new RadioGameTable();
    table->init();
    table->remote = remote;
    remote->retain();
    table->autorelease();
    return table;
}

RadioGameTable::~RadioGameTable() {
    // The connection may outlive the table: it must not deliver to a
    // controller that is gone.
    remote->setObserver(nullptr);
    remote->release();
}

void RadioGameTable::onEnter() {
    Node::onEnter();
    if (controller) return;
    controller = std::make_unique<ZBGameController>(this, remote);
    relay.controller = controller.get();
    remote->setObserver(&relay);
    controller->gameInit();
}

void RadioGameTable::Relay::onReceiveFromRemote(std::string message) {
    received.push_back(message);
    controller->onReceiveFromRemote(std::move(message));
}

void RadioGameTable::showChooseFirst(int) {
    scheduleOnce([this] { controller->gameChooseFirst(0); }, kThinkTime, "pick");
}

void RadioGameTable::showPlayerName(std::string, std::string) {}

void RadioGameTable::showChooseResult(int, int) {
    scheduleOnce([this] { controller->gameRequestCard(); }, kThinkTime, "request");
}

void RadioGameTable::showDrawCard(ZBGameInfo info) {
    if (info.bettingPlayer == controller->getMyIndex())
        scheduleOnce([this] { decide(); }, kThinkTime, "bet");
}

void RadioGameTable::showTurn(ZBGameInfo info, int, int) {
    if (info.bettingPlayer == controller->getMyIndex() && info.action == 0)
        scheduleOnce([this] { decide(); }, kThinkTime, "bet");
}

void RadioGameTable::showMatchResult(ZBGameInfo, int, bool, int) {
    ++matches;
    // Asked after the result, never from inside its handling.
    scheduleOnce(
        [this] {
            if (!isFinished()) controller->gameRequestCard();
        },
        kThinkTime, "request");
}

void RadioGameTable::showDisconnect() {
    disconnected = true;
}

bool RadioGameTable::isFinished() const {
    return controller && controller->getGameState() == kGameStateFinish;
}

int RadioGameTable::getWinUser() const {
    return controller ? controller->getWinUser() : -1;
}

void RadioGameTable::decide() {
    const int least = controller->getMinBetCoin();
    const int most = controller->getMaxBetCoin();
    switch (kPattern[moves++ % kPatternLength]) {
        case kFold:
            if (least > 0) {
                controller->gameBetting(kBettingFold, 0);
                return;
            }
            break;
        case kAllIn:
            controller->gameBetting(kBettingBet, most);
            return;
        case kRaise:
            controller->gameBetting(kBettingBet, std::min(least + kRaiseBy, most));
            return;
        default:
            break;
    }
    controller->gameBetting(kBettingBet, least);
}
