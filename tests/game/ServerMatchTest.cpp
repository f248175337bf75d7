#include "ServerHarness.h"

using zbtest::intsOf;
using zbtest::masked;

namespace {
// Cards 0 and 1 are the jokers. The suits follow in runs of 13 from two to ace: clubs 2 to 14,
// diamonds 15 to 27, hearts 28 to 40, spades 41 to 53.
constexpr int32_t kAceOfHearts = 40, kSevenOfClubs = 7, kFiveOfClubs = 5, kAceOfClubs = 14;
constexpr int32_t kKingOfClubs = 13, kKingOfSpades = 52, kTwoOfClubs = 2, kTwoOfDiamonds = 15;
constexpr int32_t kThreeOfClubs = 3;

class ServerMatchTest : public zbtest::ServerTest {
  protected:
    // Both players bet coin in turn, first first: the bets level again.
    void raiseAndCall(int first, int coin) {
        // The wait after each bet lets it take effect before the next command. With antes of 1 and
        // a coin of 2 the bets go from 1:1 to 3:1 and then 3:3.
        bet(first, coin);
        advance(ZBMemoryServer::kBetDelay);
        bet(1 - first, coin);
        advance(ZBMemoryServer::kBetDelay);
    }
    // The integer members of the last match result user 0 was sent.
    std::map<std::string, int32_t> lastResult() {
        // Searches the full record from the end, so messages already consumed by takeNew are found
        // too. Without any result the map is empty and its lookups give 0.
        for (auto it = a.messages.rbegin(); it != a.messages.rend(); ++it) {
            auto ints = intsOf(*it);
            if (ints["server_code"] == kServerCodeMatchResult) return ints;
        }
        return {};
    }
};
}  // namespace

TEST_F(ServerMatchTest, OneMatchWithItsTextsAndDelays) {
    // The first player takes the card at position 0 and the other the one at position 1, so user 0
    // gets the ace and user 1 the five.
    open(0, {kAceOfClubs, kFiveOfClubs});
    a.takeNew();
    b.takeNew();
    EXPECT_EQ(send(0, ZBRemoteCommand::createCommandRequestCard(0)), R"({"result_code":200})");
    // One request alone starts nothing, however long it waits. The deal delay of 12 frames, 0.2 s,
    // runs from the second request.
    advance(1.0);
    EXPECT_EQ(send(1, ZBRemoteCommand::createCommandRequestCard(1)), R"({"result_code":200})");
    frames(11);
    EXPECT_TRUE(a.takeNew().empty());
    frame();
    // Both deal messages end alike, but each user is told only the opponent's card: user 0 sees
    // the 5 and user 1 sees the 14. Two of the 54 cards are gone and both antes are paid.
    const std::string chips = R"("stack_card":52,"player1_chip":49,"player2_chip":49,)"
                              R"("player1_bet":1,"player2_bet":1,"betting_player":0,)"
                              R"("carried_chip":0,"state":2})";
    ASSERT_EQ(a.messages.size(), b.messages.size());
    EXPECT_EQ(masked(a.messages.back()),
              R"({"server_code":2,"server_time":T,"player2":5,)" + chips);
    EXPECT_EQ(masked(b.messages.back()),
              R"({"server_code":2,"server_time":T,"player1":14,)" + chips);
    a.takeNew();

    // A bet is announced after 6 frames, 0.1 s. The 5 chips come on top of the ante, so user 0
    // goes from 49 to 44 in hand and from 1 to 6 in the pot.
    EXPECT_EQ(bet(0, 5), R"({"result_code":200})");
    frames(5);
    EXPECT_TRUE(a.takeNew().empty());
    frame();
    EXPECT_EQ(masked(a.takeNew().at(0)),
              R"({"server_code":4,"server_time":T,"bet_coin":5,"bet_player":0,)"
              R"("player1_chip":44,"player2_chip":49,"player1_bet":6,"player2_bet":1,)"
              R"("betting_player":1,"action":0,"carried_chip":0,"state":2})");
    bet(1, 5);
    advance(ZBMemoryServer::kBetDelay);
    EXPECT_EQ(masked(a.takeNew().at(0)),
              R"({"server_code":4,"server_time":T,"bet_coin":5,"bet_player":1,)"
              R"("player1_chip":44,"player2_chip":44,"player1_bet":6,"player2_bet":6,)"
              R"("betting_player":0,"action":1,"carried_chip":0,"state":2})");
    frames(134);  // 2.0 s + 0.05 s for each of the 5 levelling chips
    EXPECT_TRUE(a.takeNew().empty());
    frame();
    // The ace beats the five and user 0 takes both bets, 44 + 6 + 6 = 56. A fold_user of 2 means
    // that nobody folded. Both cards are now shown, so the two users get the same text.
    const std::string result = R"({"server_code":3,"server_time":T,"win_user":0,"fold_user":2,)"
                               R"("player1":14,"player2":5,"player1_chip":56,"player2_chip":44,)"
                               R"("player1_bet":0,"player2_bet":0,"betting_player":0,)"
                               R"("action":2,"carried_chip":0,"state":3})";
    EXPECT_EQ(masked(a.takeNew().at(0)), result);
    EXPECT_EQ(masked(b.messages.back()), result);
    EXPECT_EQ(server->getState(), kGameStateMatchResult);

    // The next match is set up at once and dealt on request.
    deal();
    // Two more cards leave 50 in the stack, and the new antes take one chip each from 56 and 44.
    auto next = intsOf(a.messages.back());
    EXPECT_EQ(next["stack_card"], 50);
    EXPECT_EQ(next["player1_chip"], 55);
    EXPECT_EQ(next["player2_chip"], 43);
    EXPECT_EQ(next["player1_bet"], 1);
    EXPECT_EQ(next["betting_player"], 0);
}

// At 60 frames a second a raise of 20 gives 120 + 20 * 3 = 180 frames. The check is a bet of 0,
// which is refused while both players hold chips; here user 1 has none left, so it ends the
// betting with nothing to level.
TEST_F(ServerMatchTest, TheShowdownWaitsTwoSecondsPlusAStepPerLevellingChip) {
    struct Case {
        const char* what;
        int32_t chip1, chip2;
        std::vector<std::pair<int, int>> bets;  // (user, coin)
        int frames;
    } cases[] = {
        {"raise 20, call 20", 49, 49, {{0, 20}, {1, 20}}, 180},
        {"raise 1, call 1", 49, 49, {{0, 1}, {1, 1}}, 123},
        {"a check on level bets", 98, 0, {{0, 0}}, 120},
    };
    for (const Case& c : cases) {
        newGame();
        // The cards stay as shuffled, because only the time of the result matters here.
        open(0);
        setChips(c.chip1, c.chip2);
        deal();
        for (auto [user, coin] : c.bets) {
            bet(user, coin);
            advance(ZBMemoryServer::kBetDelay);
        }
        EXPECT_EQ(intsOf(a.messages.back())["action"], 1) << c.what;
        a.takeNew();
        // Counting starts when the last bet has been announced, so the bet delay is not part of
        // the frames in the table.
        frames(c.frames - 1);
        EXPECT_TRUE(a.takeNew().empty()) << c.what;
        frame();
        EXPECT_EQ(intsOf(a.messages.back())["server_code"], kServerCodeMatchResult) << c.what;
    }
}

// The pot is the two antes, since the first player folds before any bet. An ace costs the folder
// 10 more: 49 - 10 = 39 against 49 + 2 + 10 = 61. With 4 chips the penalty stops at 4, and the
// other ends with 94 + 2 + 4 = 100. A joker gives the pot to the folder, 49 + 2 = 51.
TEST_F(ServerMatchTest, FoldingPaysThePotWithTheAceAndJokerRules) {
    struct Case {
        const char* what;
        int folder;
        int32_t folderCard, otherCard, folderChips;
        int32_t folderAfter, otherAfter, winner;
        bool finish;
    } cases[] = {
        {"ace: 10 chips penalty", 0, kAceOfHearts, kSevenOfClubs, 49, 39, 61, 1, false},
        {"ace with 4 chips: all of them, game over", 1, kAceOfHearts, kSevenOfClubs, 4, 0, 100, 0,
         true},
        {"red joker: the folder wins", 0, 1, kSevenOfClubs, 49, 51, 49, 0, false},
        {"black joker: the folder wins", 1, 0, kAceOfClubs, 49, 51, 49, 1, false},
        {"plain card: the opponent wins", 0, kSevenOfClubs, kAceOfClubs, 49, 49, 51, 1, false},
        {"plain card, nothing left: game over", 0, kSevenOfClubs, 1, 0, 0, 100, 1, true},
    };
    for (const Case& c : cases) {
        newGame();
        // The folder is made first player, so the first card listed is the folder's, whichever
        // user that is.
        open(c.folder, {c.folderCard, c.otherCard});
        c.folder == 0 ? setChips(c.folderChips, 98 - c.folderChips)
                      : setChips(98 - c.folderChips, c.folderChips);
        deal();
        a.takeNew();
        fold(c.folder);
        advance(ZBMemoryServer::kBetDelay);
        const std::vector<std::string> sent = a.takeNew();
        // Stops the test on a wrong count, because the messages are read by index below.
        ASSERT_EQ(sent.size(), c.finish ? 2u : 1u) << c.what;
        auto result = intsOf(sent[0]);
        // In the messages user 0 is player1 and user 1 is player2.
        const char* folderKey = c.folder == 0 ? "player1" : "player2";
        const char* otherKey = c.folder == 0 ? "player2" : "player1";
        EXPECT_EQ(result["server_code"], kServerCodeMatchResult) << c.what;
        EXPECT_EQ(result["win_user"], c.winner) << c.what;
        EXPECT_EQ(result["fold_user"], c.folder) << c.what;
        EXPECT_EQ(result[folderKey], c.folderCard) << c.what;
        EXPECT_EQ(result[otherKey], c.otherCard) << c.what;
        EXPECT_EQ(result[std::string(folderKey) + "_chip"], c.folderAfter) << c.what;
        EXPECT_EQ(result[std::string(otherKey) + "_chip"], c.otherAfter) << c.what;
        EXPECT_EQ(result["player1_bet"] + result["player2_bet"] + result["carried_chip"], 0);
        EXPECT_EQ(result["action"], 1) << c.what;
        EXPECT_EQ(result["state"], kGameStateMatchResult) << c.what;
        if (c.finish) {
            EXPECT_EQ(masked(sent[1]), R"({"server_code":5,"server_time":T,"win_user":)" +
                                           std::to_string(c.winner) + R"(,"state":4})")
                << c.what;
            EXPECT_EQ(server->getState(), kGameStateFinish);
            deal();  // nothing more happens
            EXPECT_TRUE(a.takeNew().empty()) << c.what;
        } else {
            // The winner bets first in the next match, which is already set up here.
            EXPECT_EQ(server->getGameInfo().bettingPlayer, c.winner) << c.what;
        }
    }
}

TEST_F(ServerMatchTest, DrawnShowdownsCarryThePotToTheNextWinner) {
    // User 1 bets first and so takes the even positions.
    open(1, {kKingOfClubs, kKingOfSpades, kTwoOfClubs, kTwoOfDiamonds, kThreeOfClubs, kAceOfClubs});
    struct Step {
        int coin;
        int32_t win, chip1, chip2, carried;
    } steps[] = {
        {1, kNoUser, 48, 48, 4},  // kings draw: both bets carried
        {1, kNoUser, 47, 47, 6},  // twos draw: no antes, the carried pot grows
        {2, 0, 55, 45, 0},        // the ace takes its pot and all that was carried
    };
    // The first draw carries antes and bets, 2 + 2 = 4, and the second adds its bets of 1 each to
    // make 6. In the last match both bet 2, leaving 45 each, and the ace collects 45 + 4 + 6 = 55.
    for (const Step& s : steps) {
        deal();
        auto dealt = intsOf(a.messages.back());
        EXPECT_EQ(dealt["betting_player"], 1);  // a draw keeps the first player
        raiseAndCall(1, s.coin);
        advance(ZBMemoryServer::kShowdownDelay + ZBMemoryServer::kShowdownDelayPerChip * s.coin);
        auto result = lastResult();
        EXPECT_EQ(result["win_user"], s.win);
        EXPECT_EQ(result["fold_user"], kNoUser);
        EXPECT_EQ(result["action"], 2);
        EXPECT_EQ(result["player1_bet"] + result["player2_bet"], 0);
        EXPECT_EQ(result["player1_chip"], s.chip1);
        EXPECT_EQ(result["player2_chip"], s.chip2);
        EXPECT_EQ(result["carried_chip"], s.carried);
        // Read right after the result, these are the figures of the match that follows, with any
        // antes already taken.
        const ZBGameInfo& next = server->getGameInfo();
        const int32_t stake = s.carried > 0 ? 0 : 1;  // antes only without a carried pot
        EXPECT_EQ(next.player1Bet, stake);
        EXPECT_EQ(next.player2Bet, stake);
        EXPECT_EQ(next.player1Chip, s.chip1 - stake);
    }
}

TEST_F(ServerMatchTest, TheTwentySeventhMatchEmptiesTheStackAndANewOneFollows) {
    join();
    // Index 26 is the 27th pair, at positions 52 and 53. Index and cards must be in place before
    // the pick, because the pick sets up the match at once.
    server->pairIndex = 26;
    server->cardStack[52] = kSevenOfClubs;
    server->cardStack[53] = kFiveOfClubs;
    const std::vector<int32_t> oldStack = server->cardStack;
    send(0, ZBRemoteCommand::createCommandResultFirstChoose(0, server->joker));
    advance(ZBMemoryServer::kChooseResultDelay);
    deal();
    auto dealt = intsOf(a.messages.back());
    EXPECT_EQ(dealt["stack_card"], 0);
    EXPECT_EQ(dealt["player2"], kFiveOfClubs);
    fold(0);  // user 1 wins and deals first from the new stack
    advance(ZBMemoryServer::kBetDelay);
    EXPECT_NE(server->cardStack, oldStack);
    // The cards planted above can leave doubles in the old stack. Finding each value from 0 to 53
    // once shows that the new stack is a full set and not the old one in another order.
    std::vector<int32_t> sorted = server->cardStack;
    std::sort(sorted.begin(), sorted.end());
    for (int32_t i = 0; i < 54; ++i) EXPECT_EQ(sorted[i], i);
    deal();
    dealt = intsOf(a.messages.back());
    EXPECT_EQ(dealt["stack_card"], 52);
    // User 1 is first now and takes position 0, user 0 position 1; each card is read from the
    // opponent's message.
    EXPECT_EQ(dealt["player2"], server->cardStack[0]);
    EXPECT_EQ(intsOf(b.messages.back())["player1"], server->cardStack[1]);
}

TEST_F(ServerMatchTest, MatchGameComparesRanksAndInitGameInfoSetsUpTheFirstMatch) {
    const struct {
        int32_t card1, card2, result;
    } cases[] = {
        {kAceOfClubs, kKingOfClubs, 0},
        {kTwoOfClubs, kKingOfSpades, 1},
        {kAceOfClubs, kAceOfHearts, 2},
        {kTwoOfClubs, kTwoOfDiamonds, 2},
        {0, kTwoOfClubs, 1},
        {kThreeOfClubs, 1, 0},
    };
    for (const auto& c : cases) {
        server->gameInfo.player1Card = c.card1;
        server->gameInfo.player2Card = c.card2;
        EXPECT_EQ(server->matchGame(), c.result) << c.card1 << " against " << c.card2;
    }

    open(1, {kSevenOfClubs, kFiveOfClubs});
    setChips(3, 80);
    server->initGameInfo();
    const ZBGameInfo& first = server->gameInfo;
    EXPECT_EQ(first.player1Chip, 49);
    EXPECT_EQ(first.player2Chip, 49);
    EXPECT_EQ(first.player1Bet, 1);
    EXPECT_EQ(first.player2Bet, 1);
    // User 1 bets first and holds the pair's even card.
    EXPECT_EQ(first.bettingPlayer, 1);
    EXPECT_EQ(first.player2Card, kSevenOfClubs);
    EXPECT_EQ(first.player1Card, kFiveOfClubs);
}
