#include <gtest/gtest.h>

#include "game/ZBCardType.h"
#include "game/ZBGameInfo.h"

TEST(CardRankTest, RanksRunFromJokerToAce) {
    const std::pair<int, int> cases[] = {{0, 0},   {1, 0},   {2, 1},  {10, 9},  {14, 13}, {15, 1},
                                         {27, 13}, {40, 13}, {41, 1}, {52, 12}, {53, 13}, {13, 12}};
    for (auto [type, rank] : cases) EXPECT_EQ(ZBCardRank::getCardNum(type), rank) << type;
}

TEST(CardRankTest, ClearedGameInfoHidesCardsAndZeroesTheRest) {
    ZBGameInfo info;
    info.player1Card = 5;
    info.player2Chip = 30;
    info.action = 2;
    info.clear();
    const int32_t fields[] = {
        info.player1Card, info.player2Card, info.stackCard,   info.player1Chip,   info.player2Chip,
        info.player1Bet,  info.player2Bet,  info.carriedChip, info.bettingPlayer, info.action};
    const int32_t expected[] = {-1, -1, -1, 0, 0, 0, 0, 0, 0, 0};
    for (int i = 0; i < 10; ++i) EXPECT_EQ(fields[i], expected[i]) << i;
    static_assert(sizeof(ZBGameInfo) == 10 * sizeof(int32_t), "ten 32-bit integers");
}
