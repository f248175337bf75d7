/*
 * Supplies a fixed betting pattern to the scripted base table and records the texts its controller
 * receives. A relay stands between the remote and the controller, storing each text before passing
 * it on, and is installed before the controller joins.
 */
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

void bet(ZBGameController& controller, int move) {
    const int least = controller.getMinBetCoin();
    const int most = controller.getMaxBetCoin();
    switch (kPattern[move % kPatternLength]) {
        case kFold:
            // With nothing to match, a fold step becomes a bet of the minimum instead.
            if (least > 0) {
                controller.gameBetting(kBettingFold, 0);
                return;
            }
            break;
        case kAllIn:
            controller.gameBetting(kBettingBet, most);
            return;
        case kRaise:
            // The cap matters near the limit: a minimum of 2 and a maximum of 3 bet 3, not 4.
            controller.gameBetting(kBettingBet, std::min(least + kRaiseBy, most));
            return;
        default:
            break;
    }
    controller.gameBetting(kBettingBet, least);
}
}  // namespace

RadioGameTable* RadioGameTable::create(ZBRemote* remote) {
    auto* table = new RadioGameTable();
    table->init();
    table->setUp(remote, Script{kThinkTime, kThinkTime, [](int) { return 0; }, bet});
    table->autorelease();
    return table;
}

RadioGameTable::~RadioGameTable() {
    // The base destructor detaches only the controller, so the relay must come off here, before it
    // is destroyed.
    if (remote->getObserver() == &relay) remote->setObserver(nullptr);
}

void RadioGameTable::startController() {
    ScriptedTable::startController();
    relay.controller = controller.get();
    remote->setObserver(&relay);
}

void RadioGameTable::Relay::onReceiveFromRemote(std::string message) {
    received.push_back(message);
    controller->onReceiveFromRemote(std::move(message));
}
