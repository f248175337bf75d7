// The players' one reading pass over a server message: which members it
// takes, which it leaves unset, and which texts it refuses as a whole.
#include <gtest/gtest.h>

#include <cctype>
#include <ostream>

#include <string>
#include <vector>

#include "player/ZBServerMessage.h"

namespace {
using M = ZBServerMessage;

struct Case {
    const char* name;
    std::string text;
    bool accepted;
    // The members expected set, with their values; every other one unset.
    std::vector<std::pair<M::Member, int32_t>> set;
};

// Test lists name a case, not its bytes.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

std::string deep(int levels) {
    return "{\"server_code\":4,\"x\":" + std::string(size_t(levels), '[') +
           std::string(size_t(levels), ']') + "}";
}

const Case kCases[] = {
    {"turn",
     R"({"server_code":4,"server_time":1700000000,"bet_coin":3,"bet_player":1,"player1_chip":40,"player2_chip":45,"player1_bet":6,"player2_bet":9,"betting_player":0,"action":0,"carried_chip":0,"state":2})",
     true,
     {{M::kServerCode, 4},
      {M::kBetCoin, 3},
      {M::kBetPlayer, 1},
      {M::kPlayer1Chip, 40},
      {M::kPlayer2Chip, 45},
      {M::kPlayer1Bet, 6},
      {M::kPlayer2Bet, 9},
      {M::kBettingPlayer, 0},
      {M::kAction, 0},
      {M::kCarriedChip, 0},
      {M::kState, 2}}},
    {"order does not matter",
     R"({"state":3,"win_user":2,"fold_user":2,"server_code":3})",
     true,
     {{M::kState, 3}, {M::kWinUser, 2}, {M::kFoldUser, 2}, {M::kServerCode, 3}}},
    {"values of other kinds are not integers",
     R"({"server_code":"4","state":2.5,"action":true,"joker":null,"player1":{"a":1},"player2":[1],"stack_card":4294967295,"user_index":-3})",
     true,
     {{M::kUserIndex, -3}}},
    {"the first member of a name counts",
     R"({"server_code":2,"state":"x","state":2,"server_code":5})",
     true,
     {{M::kServerCode, 2}}},
    {"members of a nested object are not the message's",
     R"({"server_code":1,"inner":{"state":2,"first_player":1},"list":[{"state":3}]})",
     true,
     {{M::kServerCode, 1}}},
    {"names are compared whole",
     R"({"server_cod":1,"server_codes":2,"Server_code":3,"state ":4})",
     true,
     {}},
    {"an empty object", "{}", true, {}},
    {"an array is no message", "[1,2]", false, {}},
    {"a number is no message", "7", false, {}},
    {"not JSON", R"({"server_code":4,)", false, {}},
    {"a NUL byte ends the text early", std::string("{\"server_code\":4}\0x", 19), false, {}},
    {"an escaped surrogate half", R"({"server_code":4,"name":"\udc00"})", false, {}},
    {"a stray byte", "{\"server_code\":4,\"name\":\"\xff\"}", false, {}},
    {"nesting at the cap", deep(63), true, {{M::kServerCode, 4}}},
    {"nesting past the cap", deep(64), false, {}},
};

class ServerMessageTest : public testing::TestWithParam<Case> {};

TEST_P(ServerMessageTest, TakesEachMemberAsAnIntegerOrNotAtAll) {
    const Case& c = GetParam();
    std::string text = c.text;
    ZBServerMessage message;
    EXPECT_EQ(message.read(text), c.accepted);
    for (unsigned m = 0; m < M::kMemberCount; ++m) {
        const auto member = static_cast<M::Member>(m);
        int32_t value = -99;
        bool expected = false;
        for (const auto& [which, wanted] : c.set) {
            if (which != member) continue;
            expected = true;
            EXPECT_TRUE(message.get(member, value)) << "member " << m;
            EXPECT_EQ(value, wanted) << "member " << m;
        }
        if (!expected) {
            EXPECT_FALSE(message.get(member, value)) << "member " << m;
            EXPECT_EQ(value, -99) << "an unset member leaves its field";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, ServerMessageTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& info) {
                             std::string name;
                             for (const char* c = info.param.name; *c; ++c)
                                 name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             return name;
                         });

TEST(ServerMessagePlayersTest, ListsEachEntryWithTheNameAndIndexItHolds) {
    std::string text =
        R"({"server_code":0,"players":[{"name":"A \"q\"","index":0},{"index":1,"name":"B","index":5},7,{"name":3},{}],"joker":1,"state":1})";
    ZBServerMessage message;
    ASSERT_TRUE(message.read(text));
    ASSERT_TRUE(message.hasPlayers());
    const auto& players = message.getPlayers();
    ASSERT_EQ(players.size(), 4u);  // the number is no entry
    EXPECT_TRUE(players[0].hasName && players[0].hasIndex);
    EXPECT_EQ(players[0].name, "A \"q\"");
    EXPECT_EQ(players[0].index, 0);
    EXPECT_EQ(players[1].name, "B");
    EXPECT_EQ(players[1].index, 1);  // the first "index" counts
    EXPECT_FALSE(players[2].hasName || players[2].hasIndex);
    EXPECT_FALSE(players[3].hasName || players[3].hasIndex);
    int32_t joker = -1;
    EXPECT_TRUE(message.get(M::kJoker, joker));
    EXPECT_EQ(joker, 1);

    // Not an array, or a second "players": nothing listed from it.
    for (std::string other : {std::string(R"({"players":{"name":"A","index":0}})"),
                              std::string(R"({"players":"A","players":[{"index":0}]})")}) {
        ASSERT_TRUE(message.read(other));
        EXPECT_FALSE(message.hasPlayers());
        EXPECT_TRUE(message.getPlayers().empty());
    }
}
}  // namespace
