#include "ZBBetLimits.h"

#include "game/ZBTable.h"

int32_t ZBBetLimits::getMaxBetCoin(const ZBGameInfo& info, int32_t userIndex) {
    return ZBTable::maxBet(info, userIndex);
}

int32_t ZBBetLimits::getMinBetCoin(const ZBGameInfo& info, int32_t userIndex) {
    return ZBTable::minBet(info, userIndex);
}
