// The small enumerations the wire messages carry.
#pragma once

#include <cstdint>

enum ZBGameState : int32_t {
    kGameStateNone = 0,
    kGameStateChooseFirst = 1,
    kGameStatePlaying = 2,
    kGameStateMatchResult = 3,
    kGameStateFinish = 4,
};

// The "action" of a bet command.
enum ZBBettingType : int32_t {
    kBettingFold = 0,
    kBettingBet = 1,
};

// The "server_code" of every server message.
enum ZBServerCode : int32_t {
    kServerCodeChooseFirst = 0,
    kServerCodeChooseResult = 1,
    kServerCodeDrawCard = 2,
    kServerCodeMatchResult = 3,
    kServerCodeTurn = 4,
    kServerCodeFinish = 5,
    kServerCodeUserIndex = 6,
    kServerCodeDisconnect = 7,
};

// The "action" of a turn message (bets unequal or level) and of a match
// result (ended by a fold or by a showdown); plain integers on the wire.
constexpr int32_t kActionBetsUnequal = 0;
constexpr int32_t kActionBetsLevel = 1;
constexpr int32_t kActionFold = 1;
constexpr int32_t kActionShowdown = 2;

// The numbers of the rules, in chips.
constexpr int32_t kStartChips = 50;  // each player's; the first ante comes out of them
constexpr int32_t kAnte = 1;         // each player's, in every match without a carried pot
constexpr int32_t kAcePenalty = 10;  // at most, for folding with an ace

// User indexes: "player1" on the wire is user 0, "player2" user 1; where a
// message names a user, kNoUser means neither.
constexpr int32_t kNoUser = 2;
