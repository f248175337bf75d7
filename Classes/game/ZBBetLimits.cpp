#include "ZBBetLimits.h"

#include <algorithm>

#include "game/ZBGameTypes.h"

namespace {

// Snapshots read from the wire may hold any 32-bit values: compute in 64 bits
// and bring the result back into range.
int32_t clampToInt32(int64_t value) {
    return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}
}  // namespace

int32_t ZBBetLimits::getMaxBetCoin(const ZBGameInfo& info, int32_t userIndex) {
    const int32_t them = ZBGameInfo::otherOf(userIndex);
    const int64_t myChips = info.chipOf(userIndex);
    const int64_t myBet = info.betOf(userIndex);
    const int64_t theirChips = info.chipOf(them);
    const int64_t theirBet = info.betOf(them);
    // A negative limit would let a negative amount through; no reachable
    // match gets there, but a hostile snapshot could.
    return clampToInt32(std::max<int64_t>(0, std::min(myChips, theirChips + theirBet - myBet)));
}

int32_t ZBBetLimits::getMinBetCoin(const ZBGameInfo& info, int32_t userIndex) {
    int64_t call = static_cast<int64_t>(info.player1Bet) - info.player2Bet;
    if (call < 0) call = -call;
    if (info.carriedChip > 0) {
        call = std::max<int64_t>(call, 1);
    } else if (info.player1Bet == kAnte && info.player2Bet == kAnte) {
        call = 1;
    }
    return clampToInt32(std::min<int64_t>(call, getMaxBetCoin(info, userIndex)));
}
