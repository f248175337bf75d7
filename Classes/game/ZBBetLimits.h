// The smallest and largest bet a player may make now, computed from a match
// snapshot: the table's own rule (ZBTable::minBet, ZBTable::maxBet) under
// the name the players have always called it by.
#pragma once

#include <cstdint>

#include "ZBGameInfo.h"

class ZBBetLimits {
  public:
    ZBBetLimits() = delete;

    // The smaller of the player's chips and what the opponent could still
    // match (their chips + their bet - my bet); never below 0. userIndex 0
    // is user 0 ("player1"), any other value user 1.
    static int32_t getMaxBetCoin(const ZBGameInfo& info, int32_t userIndex);
    // The amount needed to call, at least 1 at the opening of a match (antes
    // of 1 each, or a carried pot), and never above getMaxBetCoin.
    static int32_t getMinBetCoin(const ZBGameInfo& info, int32_t userIndex);
};
