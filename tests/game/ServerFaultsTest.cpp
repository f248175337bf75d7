// Commands an honest player never sends, which must not bend the rules: the
// server answers them like any other and changes nothing it should not.
#include "ServerHarness.h"

using zbtest::intsOf;

namespace {
class ServerFaultsTest : public zbtest::ServerTest {
  protected:
    // One line per message user 0 got: "deal", "turn <user>:<coin>",
    // "result w<winner>", "finish w<winner>".
    std::vector<std::string> summary() {
        // Reads what user 0 was sent since the last takeNew and marks it as read. A code without a
        // case of its own comes out as "code N", so an unexpected message fails the comparison
        // instead of passing unseen.
        std::vector<std::string> lines;
        for (const std::string& text : a.takeNew()) {
            auto ints = intsOf(text);
            switch (ints["server_code"]) {
                case kServerCodeDrawCard:
                    lines.push_back("deal");
                    break;
                case kServerCodeTurn:
                    lines.push_back("turn " + std::to_string(ints["bet_player"]) + ":" +
                                    std::to_string(ints["bet_coin"]));
                    break;
                case kServerCodeMatchResult:
                    lines.push_back("result w" + std::to_string(ints["win_user"]));
                    break;
                default:
                    lines.push_back("code " + std::to_string(ints["server_code"]));
            }
        }
        return lines;
    }
};

// How far the game has come before the steps run: the offer is out but nobody is first, the first
// match is set up with its antes paid, or its cards are dealt as well.
enum class Start { kJoined, kOpened, kDealt };
enum class Op { kBet, kFold, kRequest };
// The coin counts for a bet alone; fold and request steps ignore it. A wait of 0 sends the next
// command while this one is still pending.
struct Step {
    int user;
    Op op;
    int coin;
    double wait;  // seconds to run after the command
};
}  // namespace

TEST_F(ServerFaultsTest, OutOfRangeOrOutOfPhaseCommandsAreTakenAndIgnored) {
    // The slowest step in the table is the showdown after a raise of 3, which takes 2.0 + 3 * 0.05
    // = 2.15 s.
    constexpr double kLong = 3.0;  // past any pending step
    // With 50 chips a side and an ante of 1, a player holds 49 at the deal, so a bet of 50 is
    // dropped and one of 49 goes through. After a raise of 5 the other player owes 5, and 2 is too
    // little.
    struct Case {
        const char* what;
        Start start;
        std::vector<Step> steps;
        std::vector<std::string> expected;
    } cases[] = {
        {"a negative bet", Start::kDealt, {{0, Op::kBet, -5, kLong}}, {}},
        {"a bet above the chips held", Start::kDealt, {{0, Op::kBet, 50, kLong}}, {}},
        {"a bet below the opening minimum", Start::kDealt, {{0, Op::kBet, 0, kLong}}, {}},
        {"an all-in within the limits", Start::kDealt, {{0, Op::kBet, 49, kLong}}, {"turn 0:49"}},
        {"a call short of the call amount",
         Start::kDealt,
         {{0, Op::kBet, 5, 0.2}, {1, Op::kBet, 2, kLong}},
         {"turn 0:5"}},
        {"a bet out of turn", Start::kDealt, {{1, Op::kBet, 2, kLong}}, {}},
        {"a bet and a fold once the bets are level",
         Start::kDealt,
         {{0, Op::kBet, 3, 0.2},
          {1, Op::kBet, 3, 0.2},
          {0, Op::kBet, 2, 0.2},
          {0, Op::kFold, 0, 0.2},
          {1, Op::kFold, 0, kLong}},
         {"turn 0:3", "turn 1:3", "result w0"}},
        {"two bets within 0.1 s",
         Start::kDealt,
         {{0, Op::kBet, 2, 0}, {0, Op::kBet, 3, kLong}},
         {"turn 0:2"}},
        {"a bet and a fold within 0.1 s",
         Start::kDealt,
         {{0, Op::kBet, 2, 0}, {0, Op::kFold, 0, kLong}},
         {"turn 0:2"}},
        {"a fold before the deal", Start::kOpened, {{0, Op::kFold, 0, kLong}}, {}},
        {"repeated requests before the deal",
         Start::kOpened,
         {{0, Op::kRequest, 0, 0}, {1, Op::kRequest, 0, 0}, {0, Op::kRequest, 0, kLong}},
         {"deal"}},
        {"repeated requests after the deal",
         Start::kOpened,
         {{0, Op::kRequest, 0, 0},
          {1, Op::kRequest, 0, kLong},
          {1, Op::kRequest, 0, 0},
          {0, Op::kRequest, 0, kLong}},
         {"deal"}},
        {"requests before the first player is known",
         Start::kJoined,
         {{0, Op::kRequest, 0, 0}, {1, Op::kRequest, 0, kLong}},
         {}},
    };
    for (const Case& c : cases) {
        newGame();
        if (c.start == Start::kJoined) {
            join();
        } else {
            open(0, {14, 5});  // user 0 holds the ace of clubs, user 1 a five
        }
        if (c.start == Start::kDealt) deal();
        a.takeNew();
        // A copy, so the earlier chips can still be compared once the server has moved on.
        const ZBGameInfo before = server->getGameInfo();
        for (const Step& s : c.steps) {
            std::string reply =
                s.op == Op::kBet ? bet(s.user, s.coin)
                : s.op == Op::kFold
                    ? fold(s.user)
                    : send(s.user, ZBRemoteCommand::createCommandRequestCard(s.user));
            // The reply only says that the command was taken: a refused bet gets the same 200, and
            // the messages and chips below show the difference.
            EXPECT_EQ(reply, R"({"result_code":200})") << c.what;
            advance(s.wait);
        }
        EXPECT_EQ(summary(), c.expected) << c.what;
        const ZBGameInfo& after = server->getGameInfo();
        // Chips move between hands, bets and the carried pot, but their sum stays 2 * 50. Before a
        // first player is known no match is set up and the sum is 0.
        EXPECT_EQ(after.player1Chip + after.player2Chip + after.player1Bet + after.player2Bet +
                      after.carriedChip,
                  c.start == Start::kJoined ? 0 : 100)
            << c.what;
        // An accepted bet rightly changes the hands, so they are compared only where silence is
        // expected.
        if (c.expected.empty()) {
            EXPECT_EQ(after.player1Chip, before.player1Chip) << c.what;
            EXPECT_EQ(after.player2Chip, before.player2Chip) << c.what;
        }
    }
}
