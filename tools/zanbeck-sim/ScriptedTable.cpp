#include "ScriptedTable.h"

#include "remote/ZBRemote.h"

namespace zbsim {

ScriptedTable* ScriptedTable::create(ZBRemote* remote, Script script) {
    auto* table = new ScriptedTable();
    table->init();
    table->setUp(remote, std::move(script));
    table->autorelease();
    return table;
}

void ScriptedTable::setUp(ZBRemote* remote, Script script) {
    remote->retain();
    this->remote = remote;
    this->script = std::move(script);
}

ScriptedTable::~ScriptedTable() {
    // The connection may outlive the table: it must not deliver to a
    // controller that is gone.
    if (!remote) return;
    // Another observer may have taken the controller's place; that one is left alone.
    if (remote->getObserver() == controller.get()) remote->setObserver(nullptr);
    remote->release();
}

void ScriptedTable::onEnter() {
    Node::onEnter();
    // Entering the stage again keeps the running controller, so the player does not join twice.
    if (controller) return;
    startController();
    // Joining comes after startController, so a subclass's observer is in place before the game
    // starts.
    controller->gameInit();
}

void ScriptedTable::startController() {
    controller = std::make_unique<ZBGameController>(this, remote);
}

void ScriptedTable::showChooseFirst(int joker) {
    ++offers;
    scheduleOnce([this, joker] { controller->gameChooseFirst(script.pick(joker)); },
                 script.pickDelay, "pick");
}

void ScriptedTable::showPlayerName(std::string myName, std::string opponentName) {
    names = myName + "/" + opponentName;
}

void ScriptedTable::showChooseResult(int userIndex, int) {
    ++chooseResults;
    picker = userIndex;
    scheduleOnce([this] { controller->gameRequestCard(); }, script.pause, "request");
}

void ScriptedTable::showDrawCard(ZBGameInfo info) {
    ++deals;
    if (onSnapshot) onSnapshot(Shown::kDeal, info);
    if (info.bettingPlayer == controller->getMyIndex()) betLater();
}

void ScriptedTable::showTurn(ZBGameInfo info, int, int) {
    if (onSnapshot) onSnapshot(Shown::kTurn, info);
    // A turn naming this player but carrying a nonzero action gets no bet.
    if (info.bettingPlayer == controller->getMyIndex() && info.action == 0) betLater();
}

void ScriptedTable::showMatchResult(ZBGameInfo info, int, bool, int) {
    ++results;
    last = info;
    if (onSnapshot) onSnapshot(Shown::kResult, info);
    // Asked after the result has been shown, never from inside its handling.
    scheduleOnce(
        [this] {
            // Checked after the pause, so a game that finishes in the meantime gets no further
            // request.
            if (!isFinished()) controller->gameRequestCard();
        },
        script.pause, "request");
}

void ScriptedTable::showDisconnect() {
    disconnected = true;
}

bool ScriptedTable::isFinished() const {
    return controller && controller->getGameState() == kGameStateFinish;
}

void ScriptedTable::betLater() {
    // The move number is taken when the bet is made, not when it is scheduled, so the first bet
    // gets 0 and the next 1.
    scheduleOnce([this] { script.bet(*controller, moves++); }, script.pause, "bet");
}

}  // namespace zbsim
