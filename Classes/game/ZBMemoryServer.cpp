#include "ZBMemoryServer.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <utility>

#include "100VEK/VekUtil.h"
#include "game/ZBBetLimits.h"
#include "game/ZBCardType.h"
#include "game/ZBRemoteCommand.h"

namespace {
constexpr int32_t kResultOk = 200;
constexpr int32_t kResultError = 0;
constexpr int32_t kChooseFirstCards = 2;

// The index of a command's name in ZBRemoteCommand::COMMAND, or -1.
int commandIndex(const rapidjson::Value& name) {
    static const auto lengths = [] {
        std::array<size_t, ZBRemoteCommand::kCommandCount> result{};
        for (int i = 0; i < ZBRemoteCommand::kCommandCount; ++i)
            result[size_t(i)] = std::strlen(ZBRemoteCommand::COMMAND[i]);
        return result;
    }();
    for (int i = 0; i < ZBRemoteCommand::kCommandCount; ++i) {
        if (zbjson::isKey(name, ZBRemoteCommand::COMMAND[i], lengths[size_t(i)])) return i;
    }
    return -1;
}

const std::string& okReply() {
    static const std::string reply = zbjson::ObjectWriter().add("result_code", kResultOk).finish();
    return reply;
}

// Reads integer members of "params"; false when "params" is missing or null,
// or lacks one of them as a 32-bit integer (outputs then partly unset).
bool readParams(const rapidjson::Value& command, std::initializer_list<zbjson::IntMember> members) {
    const rapidjson::Value* params = zbjson::findMember(command, "params");
    return params && zbjson::readInts(*params, members) == int(members.size());
}

// Opens a server message: "server_code" and "server_time", in that order.
zbjson::ObjectWriter& startMessage(zbjson::ObjectWriter& text, ZBServerCode code) {
    text.add("server_code", static_cast<int32_t>(code));
    return text.add("server_time", VekUtil::getCurrentDeviceTime());
}

// The chips in hand and the bets, in the order every message lists them.
zbjson::ObjectWriter& addChips(zbjson::ObjectWriter& text, const ZBGameInfo& info) {
    return text.add("player1_chip", info.player1Chip)
        .add("player2_chip", info.player2Chip)
        .add("player1_bet", info.player1Bet)
        .add("player2_bet", info.player2Bet);
}

// The closing members of the turn and match-result messages.
std::string finishBettingMessage(zbjson::ObjectWriter& text, const ZBGameInfo& info,
                                 ZBGameState state) {
    return text.add("betting_player", info.bettingPlayer)
        .add("action", info.action)
        .add("carried_chip", info.carriedChip)
        .add("state", static_cast<int32_t>(state))
        .finish();
}
}  // namespace

ZBMemoryServer* ZBMemoryServer::create() {
    return engine::createAutoreleased<ZBMemoryServer>();
}

bool ZBMemoryServer::init() {
    if (!Node::init()) return false;
    state = kGameStateNone;
    firstPlayer = -1;
    return true;
}

// --- intake -------------------------------------------------------------------

std::string ZBMemoryServer::addCommand(std::string command, ZBMemoryServerReceiver* sender) {
    // The text is the server's own: it is parsed where it lies. A receiver
    // may send a command from inside a delivery that an outer command
    // caused; the parser sees to it that the outer value stays intact.
    return parser.readInPlace(command,
                              [&](const rapidjson::Value& value) { return intake(value, sender); });
}

std::string ZBMemoryServer::intake(const rapidjson::Value& command,
                                   ZBMemoryServerReceiver* sender) {
    const rapidjson::Value* name = zbjson::findMember(command, "command");
    if (!name) return error(command);  // null when the text was not valid JSON
    if (!name->IsString()) return std::string();
    switch (commandIndex(*name)) {
        case ZBRemoteCommand::kAddUser:
            return commandAddUser(command, sender);
        case ZBRemoteCommand::kResultFirstChoose:
            return commandChooseFirst(command, sender);
        case ZBRemoteCommand::kRequestCard:
            return commandRequestCard(command, sender);
        case ZBRemoteCommand::kBetting:
            return commandBetting(command, sender);
        default:
            return std::string();  // "s_f_c" and unknown names ask for nothing
    }
}

std::string ZBMemoryServer::error(const rapidjson::Value& value) {
    return zbjson::ObjectWriter().add("result_code", kResultError).add("value", value).finish();
}

bool ZBMemoryServer::isSender(int32_t userIndex, const ZBMemoryServerReceiver* sender) const {
    return sender && userIndex >= 0 && static_cast<size_t>(userIndex) < users.size() &&
           users[userIndex] == sender;
}

std::string ZBMemoryServer::commandAddUser(const rapidjson::Value& command,
                                           ZBMemoryServerReceiver* sender) {
    const rapidjson::Value* params = zbjson::findMember(command, "params");
    std::string name;
    // A null sender is a caller's slip: it could never be sent anything. A
    // name holding NUL would be cut short wherever it is shown.
    if (!sender || !params || !zbjson::readString(*params, "user_id", name) ||
        name.find('\0') != std::string::npos) {
        return error(command);
    }
    sender->name = std::move(name);
    users.push_back(sender);
    const int32_t userIndex = static_cast<int32_t>(users.size()) - 1;
    std::string reply =
        zbjson::ObjectWriter().add("result_code", kResultOk).add("user_index", userIndex).finish();
    sendMessageUserIndex(userIndex);
    if (users.size() == 2) {
        scheduleOnce([this] { sendMessageChooseFirst(); }, kChooseFirstDelay, "choose_first");
        createCardStack();
    }
    return reply;
}

std::string ZBMemoryServer::commandChooseFirst(const rapidjson::Value& command,
                                               ZBMemoryServerReceiver* sender) {
    // Once decided, and before the offer (no stack to deal from yet), a pick
    // is not expected: it is ignored whatever it holds.
    if (firstPlayer != -1 || state != kGameStateChooseFirst) return std::string();
    int32_t picker = 0, selected = 0;
    if (!readParams(command, {{"user_index", &picker}, {"selected", &selected}}) || selected < 0 ||
        selected >= kChooseFirstCards || !isSender(picker, sender)) {
        return error(command);
    }
    firstPlayer = selected == joker ? picker : getCounterpart(picker);
    std::string reply = zbjson::ObjectWriter()
                            .add("result_code", kResultOk)
                            .add("first_player", firstPlayer)
                            .finish();
    scheduleOnce(
        [this, picker, selected] { sendMessageChooseResult(picker, selected, firstPlayer); },
        kChooseResultDelay, "choose_result");
    initGameInfo();
    return reply;
}

std::string ZBMemoryServer::commandRequestCard(const rapidjson::Value& command,
                                               ZBMemoryServerReceiver* sender) {
    int32_t userIndex = 0;
    if (!readParams(command, {{"user_index", &userIndex}}) || !isSender(userIndex, sender)) {
        return error(command);
    }
    cardRequested[userIndex == 0 ? 0 : 1] = true;
    // The deal of a match goes out once, however often it is asked for.
    if (cardRequested[0] && cardRequested[1] && matchPhase == MatchPhase::kAwaitingDeal) {
        matchPhase = MatchPhase::kDealScheduled;
        runAfter(kDealDelay, [this] { sendMessageDrawCard(); });
    }
    return okReply();
}

std::string ZBMemoryServer::commandBetting(const rapidjson::Value& command,
                                           ZBMemoryServerReceiver* sender) {
    int32_t userIndex = 0, action = 0, coin = 0;
    if (!readParams(command, {{"user_index", &userIndex}, {"action", &action}, {"coin", &coin}}) ||
        !isSender(userIndex, sender)) {
        return error(command);
    }
    if (matchPhase == MatchPhase::kBetting && userIndex == gameInfo.bettingPlayer) {
        if (action == kBettingFold) {
            runAfter(kBetDelay, [this, userIndex] { sendMessageBettingFold(userIndex); });
        } else if (action == kBettingBet) {
            runAfter(kBetDelay,
                     [this, userIndex, coin] { sendMessageBettingBet(userIndex, coin); });
        }
    }
    return okReply();
}

// --- delivery -------------------------------------------------------------------

void ZBMemoryServer::sendAll(std::string message) {
    // A receiver may add a user re-entrantly: read the size before each call,
    // so that a user who joins during a delivery is handed the message too.
    for (size_t i = 0; i < users.size(); ++i) users[i]->receiveFromServer(message);
}

void ZBMemoryServer::sendOne(int32_t userIndex, std::string message) {
    if (userIndex < 0 || static_cast<size_t>(userIndex) >= users.size()) return;
    users[userIndex]->receiveFromServer(std::move(message));
}

int32_t ZBMemoryServer::getCounterpart(int32_t userIndex) const {
    return ZBGameInfo::otherOf(userIndex);
}

void ZBMemoryServer::runAfter(float delay, std::function<void()> fn) {
    VekUtil::runAfter(delay, this, std::move(fn));
}

// --- opening --------------------------------------------------------------------

void ZBMemoryServer::sendMessageUserIndex(int32_t userIndex) {
    zbjson::ObjectWriter text;
    sendOne(userIndex,
            startMessage(text, kServerCodeUserIndex).add("user_index", userIndex).finish());
}

void ZBMemoryServer::sendMessageChooseFirst() {
    state = kGameStateChooseFirst;
    joker = static_cast<int32_t>(lrand48() % kChooseFirstCards);
    zbjson::ObjectWriter text;
    startMessage(text, kServerCodeChooseFirst).beginArray("players");
    for (size_t i = 0; i < users.size(); ++i) {
        text.beginObject().add("name", users[i]->name).add("index", static_cast<int32_t>(i));
        text.endObject();
    }
    text.endArray().add("joker", joker).add("state", static_cast<int32_t>(state));
    sendAll(text.finish());
}

void ZBMemoryServer::sendMessageChooseResult(int32_t picker, int32_t selected, int32_t first) {
    state = kGameStatePlaying;
    zbjson::ObjectWriter text;
    sendAll(startMessage(text, kServerCodeChooseResult)
                .add("user_index", picker)
                .add("selected_index", selected)
                .add("first_player", first)
                .add("state", static_cast<int32_t>(state))
                .finish());
}

// --- matches --------------------------------------------------------------------

void ZBMemoryServer::createCardStack() {
    pairIndex = 0;
    cardStack.clear();
    for (int32_t card = 0; card < ZBCardRank::kDeckSize; ++card) cardStack.push_back(card);
    for (int32_t swap = 0; swap < kShuffleSwaps; ++swap) {
        const long i = lrand48() % ZBCardRank::kDeckSize;
        const long j = lrand48() % ZBCardRank::kDeckSize;
        std::swap(cardStack[i], cardStack[j]);
    }
}

void ZBMemoryServer::dealPair() {
    const int32_t even = cardStack[2 * pairIndex];
    const int32_t odd = cardStack[2 * pairIndex + 1];
    gameInfo.player1Card = firstPlayer == 0 ? even : odd;
    gameInfo.player2Card = firstPlayer == 0 ? odd : even;
    gameInfo.bettingPlayer = firstPlayer;
    cardRequested[0] = cardRequested[1] = false;
    matchPhase = MatchPhase::kAwaitingDeal;
}

void ZBMemoryServer::initGameInfo() {
    gameInfo.clear();
    gameInfo.player1Chip = gameInfo.player2Chip = kStartChips - kAnte;
    gameInfo.player1Bet = gameInfo.player2Bet = kAnte;
    dealPair();
}

int32_t ZBMemoryServer::matchGame() const {
    const int32_t rank1 = ZBCardRank::getCardNum(gameInfo.player1Card);
    const int32_t rank2 = ZBCardRank::getCardNum(gameInfo.player2Card);
    if (rank1 == rank2) return kNoUser;
    return rank1 > rank2 ? 0 : 1;
}

void ZBMemoryServer::nextGameSetting() {
    if (++pairIndex >= kPairsPerStack) createCardStack();
    if (gameInfo.carriedChip == 0 && (gameInfo.player1Chip == 0 || gameInfo.player2Chip == 0)) {
        cardRequested[0] = cardRequested[1] = false;
        state = kGameStateFinish;
        sendMessageFinish(gameInfo.player1Chip == 0 ? 1 : 0);
        return;
    }
    if (gameInfo.carriedChip == 0) {
        gameInfo.player1Chip -= kAnte;
        gameInfo.player2Chip -= kAnte;
        gameInfo.player1Bet = gameInfo.player2Bet = kAnte;
    } else {
        gameInfo.player1Bet = gameInfo.player2Bet = 0;  // the carried pot is the stake
    }
    dealPair();
}

void ZBMemoryServer::sendMessageDrawCard() {
    if (matchPhase != MatchPhase::kDealScheduled) return;
    state = kGameStatePlaying;
    matchPhase = MatchPhase::kBetting;
    // Each player is shown only the opponent's card.
    std::string texts[2];
    const char* const opponentKey[2] = {"player2", "player1"};
    for (int32_t user = 0; user < 2; ++user) {
        zbjson::ObjectWriter text;
        startMessage(text, kServerCodeDrawCard)
            .add(opponentKey[user], gameInfo.cardOf(getCounterpart(user)))
            .add("stack_card", (kPairsPerStack - 1 - pairIndex) * 2);
        texts[user] = addChips(text, gameInfo)
                          .add("betting_player", gameInfo.bettingPlayer)
                          .add("carried_chip", gameInfo.carriedChip)
                          .add("state", static_cast<int32_t>(state))
                          .finish();
    }
    sendOne(0, std::move(texts[0]));
    sendOne(1, std::move(texts[1]));
}

void ZBMemoryServer::sendMessageBettingBet(int32_t userIndex, int32_t coin) {
    if (matchPhase != MatchPhase::kBetting || userIndex != gameInfo.bettingPlayer) return;
    if (coin < ZBBetLimits::getMinBetCoin(gameInfo, userIndex) ||
        coin > ZBBetLimits::getMaxBetCoin(gameInfo, userIndex)) {
        return;
    }
    gameInfo.betOf(userIndex) += coin;
    gameInfo.chipOf(userIndex) -= coin;
    gameInfo.bettingPlayer = getCounterpart(userIndex);
    if (gameInfo.player1Bet != gameInfo.player2Bet) {
        gameInfo.action = kActionBetsUnequal;
        sendMessageTurn(userIndex, coin);
        return;
    }
    gameInfo.action = kActionBetsLevel;
    matchPhase = MatchPhase::kShowdown;
    sendMessageTurn(userIndex, coin);
    const double delay = kShowdownDelay + kShowdownDelayPerChip * coin;
    runAfter(static_cast<float>(delay), [this] { sendMessageMatch(); });
}

void ZBMemoryServer::sendMessageTurn(int32_t userIndex, int32_t coin) {
    zbjson::ObjectWriter text;
    startMessage(text, kServerCodeTurn).add("bet_coin", coin).add("bet_player", userIndex);
    sendAll(finishBettingMessage(addChips(text, gameInfo), gameInfo, state));
}

void ZBMemoryServer::payPot(int32_t winner) {
    gameInfo.chipOf(winner) += gameInfo.player1Bet + gameInfo.player2Bet + gameInfo.carriedChip;
    gameInfo.player1Bet = gameInfo.player2Bet = 0;
    gameInfo.carriedChip = 0;
}

void ZBMemoryServer::sendMessageBettingFold(int32_t userIndex) {
    if (matchPhase != MatchPhase::kBetting || userIndex != gameInfo.bettingPlayer) return;
    int32_t winner = getCounterpart(userIndex);
    const int32_t rank = ZBCardRank::getCardNum(gameInfo.cardOf(userIndex));
    if (rank == ZBCardRank::kAceRank) {
        const int32_t penalty = std::min(kAcePenalty, gameInfo.chipOf(userIndex));
        gameInfo.chipOf(userIndex) -= penalty;
        gameInfo.chipOf(winner) += penalty;
    } else if (rank == ZBCardRank::kJokerRank) {
        winner = userIndex;  // folding a joker wins the match
    }
    payPot(winner);
    gameInfo.action = kActionFold;
    finishMatch(winner, userIndex);
}

void ZBMemoryServer::sendMessageMatch() {
    if (matchPhase != MatchPhase::kShowdown) return;
    const int32_t winner = matchGame();
    if (winner == kNoUser) {
        gameInfo.carriedChip += gameInfo.player1Bet + gameInfo.player2Bet;
        gameInfo.player1Bet = gameInfo.player2Bet = 0;
    } else {
        payPot(winner);
    }
    gameInfo.action = kActionShowdown;
    finishMatch(winner, kNoUser);
}

void ZBMemoryServer::finishMatch(int32_t winner, int32_t folder) {
    if (winner != kNoUser) firstPlayer = winner;  // a draw keeps the same first player
    state = kGameStateMatchResult;
    matchPhase = MatchPhase::kNone;
    zbjson::ObjectWriter text;
    startMessage(text, kServerCodeMatchResult)
        .add("win_user", winner)
        .add("fold_user", folder)
        .add("player1", gameInfo.player1Card)
        .add("player2", gameInfo.player2Card);
    sendAll(finishBettingMessage(addChips(text, gameInfo), gameInfo, state));
    nextGameSetting();
}

void ZBMemoryServer::sendMessageFinish(int32_t winner) {
    zbjson::ObjectWriter text;
    sendAll(startMessage(text, kServerCodeFinish)
                .add("win_user", winner)
                .add("state", static_cast<int32_t>(state))
                .finish());
}
