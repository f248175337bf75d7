/*
 * Plays scripted server messages to a computer player and checks what it counts, what it reads
 * from an opponent's bets and what it decides. The fixture seats the expert as user 0 and builds
 * the texts of a match, fed in table order: deal, opponent's bet, showdown. Count and reading
 * build up inside an expert from match to match, so a test that needs a blank memory makes a new
 * one. Four tests hand over the texts directly and ask for decisions where they need them; the
 * last puts the player on a stage with a connection and lets the clock run.
 */
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "PlayerTestSupport.h"
#include "SimConnection.h"
#include "game/ZBBetLimits.h"
#include "game/ZBCardType.h"
#include "player/ZBAIExpert.h"
#include "support/EngineTest.h"

using zbtest::commandName;
using zbtest::commandParam;
using zbtest::dealMessage;
using zbtest::serverMessage;
using zbtest::snapshot;

namespace {
constexpr int kMe = 0;  // the expert's seat in these tests; the opponent is user 1

// A scripted stack: every card once, in an order no shuffle is needed for.
int32_t stackCard(int position) {
    // 7 shares no factor with the 54 cards, so positions 0 to 53 give 54 different cards: 3, 10,
    // 17 and so on. A multiplier such as 6 would deal some cards twice and break the count.
    return (7 * position + 3) % ZBCardRank::kDeckSize;
}

// A card of the given rank (the jokers for 0).
int32_t cardOfRank(int rank, int suit) {
    // Cards 0 and 1 are the jokers, then each suit fills 13 numbers from 2 on. Rank 7 of suit 2 is
    // 2 + 26 + 6 = 34. The remainders let a caller go past the last suit: suit 4 is suit 0 again.
    return rank == 0 ? suit % 2 : 2 + 13 * (suit % 4) + (rank - 1);
}

class ExpertStrategyTest : public zbtest::EngineTest {
  protected:
    ZBAIExpert* seated() {
        ZBAIExpert* expert = ZBAIExpert::create();
        // The seat has to be known before the first deal, because it decides which of the two
        // cards must stay hidden.
        expert->onReceiveFromRemote(serverMessage(6, {{"user_index", kMe}}));
        return expert;
    }
    // A deal at the opening of a match, the opponent's card shown.
    static std::string deal(int32_t opponentCard, int32_t cardsLeft, int bettingPlayer = kMe) {
        ZBGameInfo info = snapshot(49, 49, 1, 1, 0, bettingPlayer);
        // The cards left are the only sign in these texts of how far the stack is used, and of a
        // new one when they rise again.
        info.stackCard = cardsLeft;
        return dealMessage(kMe, opponentCard, info);
    }
    // The opponent's bet of coin chips at the opening, the expert to answer.
    static std::string opponentBets(int coin) {
        // The coin moves from stack to bet, so the table still holds 100 chips: a coin of 20 gives
        // 49 + 29 + 1 + 21. More than 49 would make the stack negative.
        return serverMessage(4, {{"bet_coin", coin},
                                 {"bet_player", 1},
                                 {"player1_chip", 49},
                                 {"player2_chip", 49 - coin},
                                 {"player1_bet", 1},
                                 {"player2_bet", 1 + coin},
                                 {"betting_player", kMe},
                                 {"action", 0},
                                 {"carried_chip", 0},
                                 {"state", 2}});
    }
    static std::string showdown(int32_t myCard, int32_t opponentCard) {
        // User 2 is nobody, so this is a draw without a fold, whatever the cards. The two antes go
        // into the carried pot: 49 + 49 + 2 = 100.
        return serverMessage(3, {{"win_user", 2},
                                 {"fold_user", 2},
                                 {"player1", myCard},
                                 {"player2", opponentCard},
                                 {"player1_chip", 49},
                                 {"player2_chip", 49},
                                 {"player1_bet", 0},
                                 {"player2_bet", 0},
                                 {"action", 2},
                                 {"carried_chip", 2},
                                 {"state", 3}});
    }
    // The odds of each rank of its own card from the count alone.
    static ZBAIExpert::RankOdds countOdds(const ZBCardCount& count) {
        // Needs at least one unseen card, as it divides by their number. With 53 unseen, a rank
        // with its four cards left has odds of 4 / 53, about 0.075.
        ZBAIExpert::RankOdds odds{};
        for (int r = 0; r < ZBCardCount::kRanks; ++r)
            odds[r] = float(count.unseen(r)) / float(count.unseenTotal());
        return odds;
    }
};

TEST_F(ExpertStrategyTest, CountsWhatTheTableShowsThroughAReshuffle) {
    ZBAIExpert* expert = seated();
    // The test relies on this being the live count: it is read after each message without being
    // fetched again.
    const ZBCardCount& count = expert->getCardCount();
    for (int match = 0; match < 27; ++match) {
        const int32_t mine = stackCard(2 * match), theirs = stackCard(2 * match + 1);
        const int32_t cardsLeft = (26 - match) * 2;
        // Taken before the first of the two equal deals, so both passes must come to one less;
        // counting the repeat too would give two less.
        const int before = count.unseen(ZBCardRank::getCardNum(theirs));
        for (int repeat = 0; repeat < 2; ++repeat) {  // a deal sent twice counts once
            expert->onReceiveFromRemote(deal(theirs, cardsLeft));
            // Unseen: the rest of the stack and its own card.
            ASSERT_EQ(count.unseenTotal(), cardsLeft + 1) << "match " << match;
            EXPECT_EQ(count.unseen(ZBCardRank::getCardNum(theirs)), before - 1);
        }
        EXPECT_EQ(expert->getGameInfo().player1Card, -1) << "its own card stays hidden";
        if (match == 26) {
            // The last match of a stack: the count knows its own card.
            EXPECT_FLOAT_EQ(expert->ownCardOdds()[ZBCardRank::getCardNum(mine)], 1.0f);
        }
        // The showdown opens its own card, so the unseen total falls by one, from 53 to 52 in the
        // first match.
        expert->onReceiveFromRemote(showdown(mine, theirs));
        EXPECT_EQ(count.unseenTotal(), cardsLeft);
    }
    // The server shuffled a new stack: everything is unseen again but the
    // card just dealt.
    expert->onReceiveFromRemote(deal(stackCard(1), 52));
    EXPECT_EQ(count.unseenTotal(), 53);
    // Card 10 is of rank 9, which leaves three of that rank. The joker branch is for a different
    // card order, where one of two would be left.
    EXPECT_EQ(count.unseen(ZBCardRank::getCardNum(stackCard(1))),
              ZBCardRank::getCardNum(stackCard(1)) == 0 ? 1 : 3);
}

TEST_F(ExpertStrategyTest, ReadsAnOpponentWhoseBetsFollowItsCardAndNotOneWhoseBetsDoNot) {
    struct Case {
        const char* opponent;
        bool revealing;  // big bets when the expert's card is low
    };
    for (const Case c : {Case{"reveals", true}, Case{"random", false}}) {
        ZBAIExpert* expert = seated();
        // Two rounds of every rank of the expert's card; the opponent bets
        // first and sees it.
        for (int match = 0; match < 2 * ZBCardCount::kRanks; ++match) {
            const int round = match / ZBCardCount::kRanks, rank = match % ZBCardCount::kRanks;
            const int32_t mine = cardOfRank(rank, round), theirs = cardOfRank(7, round + 2);
            // The random opponent bets big once and small once on each rank: rank 3 gets 20 chips
            // in round 0 and 1 chip in round 1, so the size tells nothing. The revealing one bets
            // 20 on ranks 0 to 6 in both rounds.
            const bool big = c.revealing ? rank <= 6 : (round + rank) % 2 == 1;
            expert->onReceiveFromRemote(deal(theirs, 52 - 2 * (match % 27), 1));
            expert->onReceiveFromRemote(opponentBets(big ? 20 : 1));
            expert->onReceiveFromRemote(showdown(mine, theirs));
        }
        expert->onReceiveFromRemote(deal(cardOfRank(9, 0), 52, 1));
        const ZBAIExpert::RankOdds before = expert->ownCardOdds();
        // The bet opens no card, so these odds still hold after it, and whatever moves away from
        // them is the reading.
        const ZBAIExpert::RankOdds counted = countOdds(expert->getCardCount());
        for (int r = 0; r < ZBCardCount::kRanks; ++r)
            EXPECT_NEAR(before[r], counted[r], 1e-6) << "no reading before the bet";

        expert->onReceiveFromRemote(opponentBets(20));
        const ZBAIExpert::RankOdds odds = expert->ownCardOdds();
        float low = 0, lowCounted = 0, largestShift = 0;
        for (int r = 0; r < ZBCardCount::kRanks; ++r) {
            if (r <= 6) low += odds[r], lowCounted += counted[r];
            largestShift = std::max(largestShift, std::fabs(odds[r] - counted[r]));
        }
        // With a full stack and one card of rank 9 shown, ranks 0 to 6 hold 2 + 6 * 4 = 26 of 53
        // cards, about 0.49. The count alone therefore cannot explain 0.8.
        if (c.revealing) {
            EXPECT_GT(low, 0.8f) << "a big bet says its card is low";
            EXPECT_LT(lowCounted, 0.55f);
        } else {
            EXPECT_LT(largestShift, 0.02f) << "a random opponent is not read";
        }
    }
}

TEST_F(ExpertStrategyTest, DecidesOnlyFromWhatTheTableShows) {
    // The same game told twice: once as the server tells it (its own card
    // masked), once by a table that also shows it its own card. The expert
    // must not be able to tell the two apart.
    ZBAIExpert* masked = seated();
    ZBAIExpert* shown = seated();
    for (int match = 0; match < 10; ++match) {
        const int32_t mine = stackCard(2 * match), theirs = stackCard(2 * match + 1);
        const int32_t cardsLeft = 52 - 2 * match;
        const std::string text = deal(theirs, cardsLeft, 1);
        masked->onReceiveFromRemote(text);
        // Cuts off the closing brace and puts it back behind the extra member, so the deal text
        // has to end in a brace.
        shown->onReceiveFromRemote(text.substr(0, text.size() - 1) +
                                   ",\"player1\":" + std::to_string(mine) + "}");
        for (ZBAIExpert* e : {masked, shown}) e->onReceiveFromRemote(opponentBets(1 + match % 5));
        EXPECT_EQ(shown->getGameInfo().player1Card, -1);
        srand48(match);
        int maskedAmount = -1, shownAmount = -1;
        const int maskedDecision = masked->calcBetAction(maskedAmount);
        // The next number drawn shows how far the decision moved the generator. A decision that
        // took more draws would be caught here even if it came to the same bet.
        const long maskedNext = lrand48();
        srand48(match);
        EXPECT_EQ(shown->calcBetAction(shownAmount), maskedDecision) << "match " << match;
        EXPECT_EQ(shownAmount, maskedAmount) << "match " << match;
        EXPECT_EQ(lrand48(), maskedNext) << "the same draws, match " << match;
        for (ZBAIExpert* e : {masked, shown}) e->onReceiveFromRemote(showdown(mine, theirs));
    }
}

TEST_F(ExpertStrategyTest, BetsStayWithinTheLimits) {
    struct Case {
        const char* situation;
        ZBGameInfo info;
    };
    const Case cases[] = {
        {"the opening", snapshot(49, 49, 1, 1)},
        {"a carried pot, no antes", snapshot(45, 45, 0, 0, 10)},
        {"facing a raise", snapshot(40, 30, 1, 20)},
        {"facing a raise it can only just call", snapshot(5, 30, 1, 6)},
        {"more chips than the opponent can match", snapshot(80, 9, 1, 10)},
        {"no chips left, a pot carried", snapshot(0, 90, 0, 0, 10)},
        {"the opponent has no chips left", snapshot(49, 0, 1, 50)},
        {"a single chip in hand", snapshot(1, 97, 1, 1)},
    };
    for (const Case& c : cases) {
        const int minimum = ZBBetLimits::getMinBetCoin(c.info, kMe);
        const int maximum = ZBBetLimits::getMaxBetCoin(c.info, kMe);
        for (int rank = 0; rank < ZBCardCount::kRanks; ++rank) {
            // A new expert for each rank, so no earlier deal colours the decision. The 20 seeds
            // then let its random choices fall differently on the same table.
            ZBAIExpert* expert = seated();
            expert->onReceiveFromRemote(dealMessage(kMe, cardOfRank(rank, 1), c.info));
            for (long seed = 0; seed < 20; ++seed) {
                srand48(seed);
                int amount = -1;
                const int decision = expert->calcBetAction(amount);
                if (decision != ZBAIBasic::kDecisionRaise) continue;
                // A raise must be more than a call, so the minimum itself is out. Where the limits
                // meet, as with 5 chips against 5 more, no amount passes and the expert must not
                // raise. A raise that left the amount at -1 fails here too.
                EXPECT_GT(amount, minimum) << c.situation << ", rank " << rank;
                EXPECT_LE(amount, maximum) << c.situation << ", rank " << rank;
            }
        }
    }
}

TEST_F(ExpertStrategyTest, BetsOnTheSameThinkingRhythmAsEveryComputerPlayer) {
    engine::Scene* scene = startScene();
    ZBAIExpert* expert = ZBAIExpert::create();
    scene->addChild(expert);
    std::vector<std::string> sent;
    auto* connection =
        zbsim::SimConnection::create(nullptr, [&](zbsim::TextKind kind, const std::string& text) {
            if (kind == zbsim::TextKind::kCommand) sent.push_back(text);
        });
    expert->setRemote(connection);
    connection->receiveFromServer(serverMessage(6, {{"user_index", kMe}}));
    // Drops whatever was sent while taking the seat, so that only the answer to the deal is
    // counted.
    sent.clear();
    connection->receiveFromServer(deal(cardOfRank(4, 0), 52));
    advance(2.9);
    EXPECT_TRUE(sent.empty());
    // The bet is due 3 seconds after the deal: nothing at 2.9, one command at 3.0.
    advance(0.1);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(commandName(sent[0]), "bet");
    EXPECT_EQ(commandParam(sent[0], "user_index"), kMe);
}
}  // namespace
