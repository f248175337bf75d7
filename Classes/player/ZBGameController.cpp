/*
 * Turns the server's JSON messages into stored game state and calls on the delegate, and turns the
 * player's moves into commands for the remote. A message enters at onReceiveFromRemote, and
 * dispatch picks one handler by its server_code. Handlers that show something first update the
 * shared gameInfo, gameState or names, then call the delegate last, so it sees the new state. The
 * choice, card request and bet commands carry myIndex, so the user-index message has to be handled
 * before they are sent.
 */
#include "ZBGameController.h"

#include "ZBGameControllerDeleagete.h"
#include "ZBGameInfoReader.h"
#include "game/ZBBetLimits.h"
#include "game/ZBCardType.h"
#include "game/ZBJson.h"
#include "game/ZBRemoteCommand.h"
#include "remote/ZBRemote.h"

namespace {
// A match result also asks for both cards, since it reveals them; a turn's mask leaves the cards
// out.
constexpr unsigned kMatchResultFields = ZBGameInfoReader::kPlayer1 | ZBGameInfoReader::kPlayer2 |
                                        ZBGameInfoReader::kChipsAndBets | ZBGameInfoReader::kAction;
constexpr unsigned kTurnFields =
    ZBGameInfoReader::kChipsAndBets | ZBGameInfoReader::kBettingPlayer | ZBGameInfoReader::kAction;
}  // namespace

// The remote may be null: no observer is set then, and send drops every command. The delegate is
// called unchecked by the handlers, so it must be valid before the first message arrives.
ZBGameController::ZBGameController(ZBGameControllerDeleagete* delegate, ZBRemote* remote)
    : delegate(delegate), remote(remote), myName("Player") {
    if (remote) remote->setObserver(this);
}

void ZBGameController::send(std::string command) {
    // The direct reply is discarded; what a command leads to is taken from the messages delivered
    // to onReceiveFromRemote.
    if (remote) remote->sendToServer(std::move(command), [](std::string) {});
}

void ZBGameController::gameInit() {
    send(ZBRemoteCommand::createCommandAddUser(myName));
}

void ZBGameController::gameChooseFirst(int position) {
    send(ZBRemoteCommand::createCommandResultFirstChoose(myIndex, position));
}

void ZBGameController::gameRequestCard() {
    send(ZBRemoteCommand::createCommandRequestCard(myIndex));
}

void ZBGameController::gameBetting(ZBBettingType type, int coin) {
    send(ZBRemoteCommand::createCommandBetting(myIndex, type, coin));
}

// Both limits are worked out from the last snapshot in gameInfo, so they change with each turn
// message read.
int ZBGameController::getMinBetCoin() const {
    return ZBBetLimits::getMinBetCoin(gameInfo, myIndex);
}

int ZBGameController::getMaxBetCoin() const {
    return ZBBetLimits::getMaxBetCoin(gameInfo, myIndex);
}

void ZBGameController::onReceiveFromRemote(std::string message) {
    // The text is the controller's own: parsed where it lies. A message may
    // arrive while another is being handled; the parser sees to that.
    parser.readInPlace(message, [this](const rapidjson::Value& document) {
        dispatch(document);
        return true;
    });
}

void ZBGameController::dispatch(const rapidjson::Value& document) {
    int32_t code = -1;
    // A message without a readable code is dropped, and one with an unlisted code falls through to
    // the default and changes nothing.
    if (!zbjson::readInt(document, "server_code", code)) return;
    switch (code) {
        case kServerCodeChooseFirst:
            onReceiveChooseFirst(document);
            break;
        case kServerCodeChooseResult:
            onReceiveChooseResult(document);
            break;
        case kServerCodeDrawCard:
            onReceiveDrawCard(document);
            break;
        case kServerCodeMatchResult:
            onReceiveMatchResult(document);
            break;
        case kServerCodeTurn:
            onReceiveTurn(document);
            break;
        case kServerCodeFinish:
            onReceiveFinish(document);
            break;
        case kServerCodeUserIndex:
            onReceiveUserIndex(document);
            break;
        case kServerCodeDisconnect:
            onReceiveDisconnect(document);
            break;
        default:
            break;
    }
}

void ZBGameController::onReceiveChooseFirst(const rapidjson::Value& message) {
    const rapidjson::Value* players = zbjson::findMember(message, "players");
    if (players && players->IsArray()) {
        for (const rapidjson::Value& player : players->GetArray()) {
            int32_t index = -1;
            // The opponent is whichever entry has an index other than myIndex, so myIndex must be
            // known by now. If several entries qualify, the last one wins.
            if (!zbjson::readInt(player, "index", index) || index == myIndex) continue;
            opponentIndex = index;
            zbjson::readString(player, "name", opponentName);
        }
    }
    int32_t joker = 0;
    zbjson::readInt(message, "joker", joker);
    ZBGameInfoReader::readState(message, gameState);
    delegate->showPlayerName(myName, opponentName);
    delegate->showChooseFirst(joker);
}

void ZBGameController::onReceiveChooseResult(const rapidjson::Value& message) {
    int32_t userIndex = kNoUser;
    int32_t selectedIndex = 0;
    zbjson::readInt(message, "user_index", userIndex);
    zbjson::readInt(message, "selected_index", selectedIndex);
    // Read ahead of the repeat check below, so even a repeated result can update firstPlayer.
    zbjson::readInt(message, "first_player", firstPlayer);
    // A result repeated after the first one is not shown again.
    if (gameState != kGameStateChooseFirst) return;
    // Must follow the check above, which needs the state from before this message: read earlier, a
    // message that moves the state on would make the first result look like a repeat.
    ZBGameInfoReader::readState(message, gameState);
    delegate->showChooseResult(userIndex, selectedIndex);
}

void ZBGameController::onReceiveDrawCard(const rapidjson::Value& message) {
    // The player's own card stays -1 until the match result reveals it; the
    // state keeps the previous match's result until the first turn.
    ZBGameInfoReader::readDeal(message, myIndex, gameInfo);
    delegate->showDrawCard(gameInfo);
}

void ZBGameController::onReceiveMatchResult(const rapidjson::Value& message) {
    int32_t winner = kNoUser;
    int32_t folder = kNoUser;
    // The winner of a match becomes firstPlayer; without a win_user the previous firstPlayer
    // stays.
    if (zbjson::readInt(message, "win_user", winner)) firstPlayer = winner;
    zbjson::readInt(message, "fold_user", folder);
    // Has to run before the folder's card is looked up, because the player's own card is still -1
    // in gameInfo until this message fills it in.
    ZBGameInfoReader::read(message, kMatchResultFields, gameInfo, &gameState);
    // Only 0 and 1 are valid card positions; a match nobody folded has kNoUser here and must not
    // reach cardOf.
    const int32_t folderCard = folder == 0 || folder == 1 ? gameInfo.cardOf(folder) : -1;
    // The folder's card decides, not the winner's: if player 1 folds holding an ace, aceFold is
    // true whatever player 0 holds.
    const bool aceFold = gameInfo.action == kActionFold &&
                         ZBCardRank::getCardNum(folderCard) == ZBCardRank::kAceRank;
    delegate->showMatchResult(gameInfo, winner, aceFold, folder);
}

void ZBGameController::onReceiveTurn(const rapidjson::Value& message) {
    int32_t betCoin = 0;
    int32_t betPlayer = kNoUser;
    zbjson::readInt(message, "bet_coin", betCoin);
    zbjson::readInt(message, "bet_player", betPlayer);
    ZBGameInfoReader::read(message, kTurnFields, gameInfo, &gameState);
    delegate->showTurn(gameInfo, betPlayer, betCoin);
}

void ZBGameController::onReceiveFinish(const rapidjson::Value& message) {
    // The result is only stored here; unlike most handlers, this one does not call the delegate.
    zbjson::readInt(message, "win_user", winUser);
    ZBGameInfoReader::readState(message, gameState);
}

void ZBGameController::onReceiveUserIndex(const rapidjson::Value& message) {
    zbjson::readInt(message, "user_index", myIndex);
}

void ZBGameController::onReceiveDisconnect(const rapidjson::Value&) {
    delegate->showDisconnect();
}
