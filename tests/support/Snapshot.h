// Match snapshots for tests: one made from the chip counts a case names, and
// the counts a server message text carries.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "game/ZBGameInfo.h"
#include "game/ZBJson.h"

namespace zbtest {

// A dealt match (52 cards left in the stack) with the given chips in hand,
// bets, carried pot and player to bet; both cards hidden.
inline ZBGameInfo snapshot(int32_t chip1, int32_t chip2, int32_t bet1, int32_t bet2,
                           int32_t carried = 0, int32_t bettingPlayer = 0) {
    ZBGameInfo info;
    info.stackCard = 52;
    info.player1Chip = chip1;
    info.player2Chip = chip2;
    info.player1Bet = bet1;
    info.player2Bet = bet2;
    info.carriedChip = carried;
    info.bettingPlayer = bettingPlayer;
    return info;
}

// The chips in hand, bets and carried pot of a server message text; the
// members it lacks stay as a fresh snapshot has them.
inline ZBGameInfo snapshotOf(const std::string& message) {
    rapidjson::Document document;
    zbjson::parse(message, document);
    ZBGameInfo info;
    for (auto [key, field] : {std::pair{"player1_chip", &ZBGameInfo::player1Chip},
                              {"player2_chip", &ZBGameInfo::player2Chip},
                              {"player1_bet", &ZBGameInfo::player1Bet},
                              {"player2_bet", &ZBGameInfo::player2Bet},
                              {"carried_chip", &ZBGameInfo::carriedChip}})
        zbjson::readInt(document, key, info.*field);
    return info;
}

}  // namespace zbtest
