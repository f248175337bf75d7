#include "ZBGameController.h"

#include "ZBBrokenTextSink.h"
#include "ZBGameControllerDeleagete.h"
#include "ZBGameControllerListener.h"
#include "game/ZBRemoteCommand.h"
#include "remote/ZBRemote.h"

// The remote may be null: no observer is set then, and send drops every command. The delegate is
// called unchecked by the handlers, so it must be valid before the first message arrives.
ZBGameController::ZBGameController(ZBGameControllerDeleagete* delegate, ZBRemote* remote)
    : delegate(delegate), remote(remote), myName("Player") {
    if (remote) remote->setObserver(this);
}

void ZBGameController::send(std::string command) {
    if (listener) listener->onControllerSent(command);
    if (remote) remote->sendToServer(std::move(command), [](std::string) {});
}

void ZBGameController::gameInit() {
    send(ZBRemoteCommand::createCommandAddUser(myName));
}

void ZBGameController::gameChooseFirst(int position) {
    send(ZBRemoteCommand::createCommandResultFirstChoose(getMyIndex(), position));
}

void ZBGameController::gameRequestCard() {
    send(ZBRemoteCommand::createCommandRequestCard(getMyIndex()));
}

void ZBGameController::gameBetting(ZBBettingType type, int coin) {
    send(ZBRemoteCommand::createCommandBetting(getMyIndex(), type, coin));
}

void ZBGameController::onReceiveFromRemote(std::string message) {
    if (listener) listener->onControllerReceived(message);
    // Once a text has been refused the game cannot go on consistently:
    // whatever follows is dropped.
    if (ended) return;
    // The text is the controller's own: read where it lies, in one pass.
    ZBServerMessage read;
    if (read.read(message)) dispatch(read);
}

void ZBGameController::dispatch(const ZBServerMessage& message) {
    ZBTableMirror::Update update;
    if (!mirror.decode(message, update)) return;
    // After the end of the game only a lost link is still told; the
    // choose-first offer is made once: another would lay out the table again.
    if (finished && update.code != kServerCodeDisconnect) return;
    if (update.code == kServerCodeChooseFirst && offered) return;
    if (update.fault) {
        refuse(update.kind, update.fault);
        return;
    }
    mirror.apply(update);
    switch (update.code) {
        case kServerCodeChooseFirst:
            onReceiveChooseFirst(update);
            break;
        case kServerCodeChooseResult:
            onReceiveChooseResult(update);
            break;
        case kServerCodeDrawCard:
            onReceiveDrawCard(update);
            break;
        case kServerCodeMatchResult:
            onReceiveMatchResult(update);
            break;
        case kServerCodeTurn:
            onReceiveTurn(update);
            break;
        case kServerCodeFinish:
            onReceiveFinish(update);
            break;
        case kServerCodeUserIndex:
            onReceiveUserIndex(update);
            break;
        default:
            onReceiveDisconnect(update);
            break;
    }
}

void ZBGameController::refuse(const char* kind, const char* reason) {
    if (ended) return;
    ended = true;
    if (brokenTexts) brokenTexts->refused(kind, reason);
    delegate->showDisconnect();
}

void ZBGameController::onReceiveChooseFirst(const ZBTableMirror::Update& message) {
    if (message.hasState) gameState = message.state;
    offered = true;
    delegate->showPlayerName(myName, mirror.getOpponentName());
    delegate->showChooseFirst(message.joker);
}

void ZBGameController::onReceiveChooseResult(const ZBTableMirror::Update& message) {
    // A result repeated after the first one is not shown again, whatever
    // state it says; it still moves the first player.
    if (gameState != kGameStateChooseFirst || chosen) return;
    if (message.hasState) gameState = message.state;
    chosen = true;
    delegate->showChooseResult(message.picker, message.selected);
}

void ZBGameController::onReceiveDrawCard(const ZBTableMirror::Update&) {
    // The state keeps the previous match's result until the first turn.
    delegate->showDrawCard(mirror.getGameInfo());
}

void ZBGameController::onReceiveMatchResult(const ZBTableMirror::Update& message) {
    if (message.hasState) gameState = message.state;
    delegate->showMatchResult(mirror.getGameInfo(), message.winner, message.aceFold,
                              message.folder);
}

void ZBGameController::onReceiveTurn(const ZBTableMirror::Update& message) {
    if (message.hasState) gameState = message.state;
    delegate->showTurn(mirror.getGameInfo(), message.bettor, message.coin);
}

void ZBGameController::onReceiveFinish(const ZBTableMirror::Update& message) {
    if (message.hasState) gameState = message.state;
    finished = true;
}

void ZBGameController::onReceiveUserIndex(const ZBTableMirror::Update&) {}

void ZBGameController::onReceiveDisconnect(const ZBTableMirror::Update&) {
    delegate->showDisconnect();
}
