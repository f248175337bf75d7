#include "ZBGameController.h"

#include "ZBBrokenText.h"
#include "ZBGameControllerDeleagete.h"
#include "ZBGameControllerListener.h"
#include "ZBGameInfoReader.h"
#include "game/ZBBetLimits.h"
#include "game/ZBCardType.h"
#include "game/ZBJson.h"
#include "game/ZBRemoteCommand.h"
#include "remote/ZBRemote.h"

namespace {
constexpr unsigned kMatchResultFields = ZBGameInfoReader::kPlayer1 | ZBGameInfoReader::kPlayer2 |
                                        ZBGameInfoReader::kChipsAndBets | ZBGameInfoReader::kAction;
constexpr unsigned kTurnFields =
    ZBGameInfoReader::kChipsAndBets | ZBGameInfoReader::kBettingPlayer | ZBGameInfoReader::kAction;

// The game's own ranges, which every number of a server message must keep:
// the other device's server is just another copy of the game, one that may
// have been changed, and nothing on screen may be sized by a number out of
// them.
constexpr int32_t kAllChips = 2 * kStartChips;  // no count of chips is ever more

bool within(int32_t value, int32_t least, int32_t most) {
    return value >= least && value <= most;
}
bool isSeat(int32_t user) {
    return user == 0 || user == 1;
}
// A seat, or kNoUser where a message may name neither.
bool isSeatOrNobody(int32_t user) {
    return within(user, 0, kNoUser);
}
bool isState(int32_t state) {
    return within(state, kGameStateNone, kGameStateFinish);
}
// A card, or -1 for one not shown.
bool isCardOrHidden(int32_t card) {
    return within(card, -1, kCardSpadesAce);
}

// Why a snapshot is not one of this game, or null when it is: each count of
// chips within the game's chips and all of them together too, the cards
// and the stack within the deck, a seat to bet and a known outcome.
const char* snapshotFault(const ZBGameInfo& info) {
    const int32_t counts[] = {info.player1Chip, info.player2Chip, info.player1Bet, info.player2Bet,
                              info.carriedChip};
    int32_t total = 0;
    for (int32_t count : counts) {
        if (!within(count, 0, kAllChips)) return "a chip count out of range";
        total += count;
    }
    if (total > kAllChips) return "more chips than the game holds";
    if (!isCardOrHidden(info.player1Card) || !isCardOrHidden(info.player2Card))
        return "a card out of range";
    if (!within(info.stackCard, -1, ZBCardRank::kDeckSize)) return "a stack out of range";
    if (!isSeat(info.bettingPlayer)) return "a bettor out of range";
    if (!within(info.action, kActionBetsUnequal, kActionShowdown)) return "an action out of range";
    return nullptr;
}

// Why a turn is not a bet the bettor could have made, or null: bet_coin is
// within the chips he was known to hold and within the bet he has now.
const char* turnFault(const ZBGameInfo& before, const ZBGameInfo& after, int32_t bettor,
                      int32_t coin) {
    if (!isSeat(bettor)) return "a bettor out of range";
    if (!within(coin, 0, before.chipOf(bettor)) || coin > after.betOf(bettor))
        return "a bet beyond the bettor's chips";
    return nullptr;
}
}  // namespace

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
    send(ZBRemoteCommand::createCommandResultFirstChoose(myIndex, position));
}

void ZBGameController::gameRequestCard() {
    send(ZBRemoteCommand::createCommandRequestCard(myIndex));
}

void ZBGameController::gameBetting(ZBBettingType type, int coin) {
    send(ZBRemoteCommand::createCommandBetting(myIndex, type, coin));
}

int ZBGameController::getMinBetCoin() const {
    return ZBBetLimits::getMinBetCoin(gameInfo, myIndex);
}

int ZBGameController::getMaxBetCoin() const {
    return ZBBetLimits::getMaxBetCoin(gameInfo, myIndex);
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
    int32_t code = -1;
    if (!message.get(ZBServerMessage::kServerCode, code)) return;
    // After the end of the game only a lost link is still told.
    if (finished && code != kServerCodeDisconnect) return;
    switch (code) {
        case kServerCodeChooseFirst:
            onReceiveChooseFirst(message);
            break;
        case kServerCodeChooseResult:
            onReceiveChooseResult(message);
            break;
        case kServerCodeDrawCard:
            onReceiveDrawCard(message);
            break;
        case kServerCodeMatchResult:
            onReceiveMatchResult(message);
            break;
        case kServerCodeTurn:
            onReceiveTurn(message);
            break;
        case kServerCodeFinish:
            onReceiveFinish(message);
            break;
        case kServerCodeUserIndex:
            onReceiveUserIndex(message);
            break;
        case kServerCodeDisconnect:
            onReceiveDisconnect(message);
            break;
        default:
            break;
    }
}

bool ZBGameController::refuse(const char* kind, const char* reason) {
    if (ended) return false;
    ended = true;
    ZBBrokenText::report(kind, reason);
    delegate->showDisconnect();
    return false;
}

bool ZBGameController::readState(const ZBServerMessage& message, ZBGameState& state,
                                 const char* kind) {
    ZBGameState read = state;
    ZBGameInfoReader::readState(message, read);
    if (!isState(read)) return refuse(kind, "a state out of range");
    state = read;
    return true;
}

void ZBGameController::onReceiveChooseFirst(const ZBServerMessage& message) {
    constexpr const char* kKind = "choose-first offer";
    // The offer is made once: another would lay out the table again.
    if (offered) return;
    int32_t joker = 0;
    message.get(ZBServerMessage::kJoker, joker);
    if (!isSeat(joker)) {
        refuse(kKind, "a joker position out of range");
        return;
    }
    if (!readState(message, gameState, kKind)) return;
    for (const ZBServerMessage::Player& player : message.getPlayers()) {
        if (!player.hasIndex || player.index == myIndex) continue;
        opponentIndex = player.index;
        // A name holding NUL would show cut short: it is not taken.
        if (player.hasName && player.name.find('\0') == std::string::npos)
            opponentName = player.name;
    }
    offered = true;
    delegate->showPlayerName(myName, opponentName);
    delegate->showChooseFirst(joker);
}

void ZBGameController::onReceiveChooseResult(const ZBServerMessage& message) {
    constexpr const char* kKind = "choose-first result";
    int32_t userIndex = kNoUser;
    int32_t selectedIndex = 0;
    int32_t first = firstPlayer;
    message.get(ZBServerMessage::kUserIndex, userIndex);
    message.get(ZBServerMessage::kSelectedIndex, selectedIndex);
    message.get(ZBServerMessage::kFirstPlayer, first);
    if (!isSeatOrNobody(userIndex) || !isSeat(selectedIndex) || !isSeatOrNobody(first)) {
        refuse(kKind, "a player or card out of range");
        return;
    }
    firstPlayer = first;
    // A result repeated after the first one is not shown again, whatever
    // state it says.
    if (gameState != kGameStateChooseFirst || chosen) return;
    if (!readState(message, gameState, kKind)) return;
    chosen = true;
    delegate->showChooseResult(userIndex, selectedIndex);
}

void ZBGameController::onReceiveDrawCard(const ZBServerMessage& message) {
    // The player's own card stays -1 until the match result reveals it; the
    // state keeps the previous match's result until the first turn.
    ZBGameInfo dealt = gameInfo;
    ZBGameInfoReader::readDeal(message, myIndex, dealt);
    if (const char* fault = snapshotFault(dealt)) {
        refuse("deal", fault);
        return;
    }
    gameInfo = dealt;
    delegate->showDrawCard(gameInfo);
}

void ZBGameController::onReceiveMatchResult(const ZBServerMessage& message) {
    constexpr const char* kKind = "match result";
    int32_t winner = kNoUser;
    int32_t folder = kNoUser;
    const bool won = message.get(ZBServerMessage::kWinUser, winner);
    message.get(ZBServerMessage::kFoldUser, folder);
    ZBGameInfo settled = gameInfo;
    ZBGameState state = gameState;
    ZBGameInfoReader::read(message, kMatchResultFields, settled, &state);
    const char* fault = snapshotFault(settled);
    if (!fault && (!isSeatOrNobody(winner) || !isSeatOrNobody(folder)))
        fault = "a player out of range";
    if (!fault && !isState(state)) fault = "a state out of range";
    if (fault) {
        refuse(kKind, fault);
        return;
    }
    if (won) firstPlayer = winner;
    gameInfo = settled;
    gameState = state;
    const int32_t folderCard = folder == 0 || folder == 1 ? gameInfo.cardOf(folder) : -1;
    const bool aceFold = gameInfo.action == kActionFold &&
                         ZBCardRank::getCardNum(folderCard) == ZBCardRank::kAceRank;
    delegate->showMatchResult(gameInfo, winner, aceFold, folder);
}

void ZBGameController::onReceiveTurn(const ZBServerMessage& message) {
    int32_t betCoin = 0;
    int32_t betPlayer = kNoUser;
    message.get(ZBServerMessage::kBetCoin, betCoin);
    message.get(ZBServerMessage::kBetPlayer, betPlayer);
    ZBGameInfo after = gameInfo;
    ZBGameState state = gameState;
    ZBGameInfoReader::read(message, kTurnFields, after, &state);
    const char* fault = snapshotFault(after);
    if (!fault) fault = turnFault(gameInfo, after, betPlayer, betCoin);
    if (!fault && !isState(state)) fault = "a state out of range";
    if (fault) {
        refuse("turn", fault);
        return;
    }
    gameInfo = after;
    gameState = state;
    delegate->showTurn(gameInfo, betPlayer, betCoin);
}

void ZBGameController::onReceiveFinish(const ZBServerMessage& message) {
    int32_t winner = winUser;
    message.get(ZBServerMessage::kWinUser, winner);
    if (!isSeatOrNobody(winner)) {
        refuse("finish", "a winner out of range");
        return;
    }
    if (!readState(message, gameState, "finish")) return;
    winUser = winner;
    finished = true;
}

void ZBGameController::onReceiveUserIndex(const ZBServerMessage& message) {
    int32_t index = myIndex;
    message.get(ZBServerMessage::kUserIndex, index);
    if (!isSeat(index)) {
        refuse("user index", "a seat out of range");
        return;
    }
    myIndex = index;
}

void ZBGameController::onReceiveDisconnect(const ZBServerMessage&) {
    delegate->showDisconnect();
}
