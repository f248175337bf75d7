#include <gtest/gtest.h>

#include "game/ZBBetLimits.h"
#include "support/Snapshot.h"

using zbtest::snapshot;

TEST(BetLimitsTest, LimitsFollowTheCallAndWhatBothHold) {
    struct Case {
        const char* what;
        ZBGameInfo info;
        // User 0 is player 1 and user 1 is player 2. Each expected max is the smaller of the
        // user's own chips and the opponent's chips plus the opponent's lead in bets, but not
        // below 0: chips 40 and 36 with bets 0 and 4 give min(40, 36 + 4) = 40.
        int32_t user, min, max;
    } cases[] = {
        {"antes 1/1: min 1, max the smaller stack", snapshot(49, 30, 1, 1, 0), 0, 1, 30},
        {"antes 1/1 seen from user 1", snapshot(49, 30, 1, 1, 0), 1, 1, 30},
        {"carried pot, bets 0/0: min 1", snapshot(40, 40, 0, 0, 20), 0, 1, 40},
        {"carried pot, opponent 4 ahead: the call", snapshot(40, 36, 0, 4, 20), 0, 4, 40},
        {"opponent 5 ahead: min 5", snapshot(20, 24, 1, 6, 0), 0, 5, 20},
        {"opponent 5 ahead, holding 3: min = max = 3", snapshot(3, 40, 1, 6, 0), 0, 3, 3},
        {"opponent without chips, level bets: 0 and 0", snapshot(0, 30, 5, 5, 0), 1, 0, 0},
        {"level bets above the antes: a check is allowed", snapshot(30, 30, 5, 5, 0), 0, 0, 30},
        {"opponent can match only 2 more", snapshot(40, 2, 3, 3, 0), 0, 0, 2},
        {"empty-handed under a carried pot: only 0", snapshot(0, 40, 0, 0, 10), 0, 0, 0},
        {"hostile snapshot: never negative", snapshot(10, 0, 9, 0, 0), 0, 0, 0},
        {"hostile extremes do not overflow",
         snapshot(INT32_MAX, INT32_MAX, INT32_MIN, INT32_MAX, 0), 0, INT32_MAX, INT32_MAX},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ZBBetLimits::getMinBetCoin(c.info, c.user), c.min) << c.what;
        EXPECT_EQ(ZBBetLimits::getMaxBetCoin(c.info, c.user), c.max) << c.what;
    }
}
