/*
 * Checks the decision and amount two betting strategies reach for given hands. A player is seated
 * and dealt by messages passed straight to it, the shared lrand48 generator is primed so that the
 * coming draws are known, and calcBetAction returns the decision and writes the amount into its
 * argument. Priming has to come after the deal and right before the call, since any draw in
 * between would shift the sequence.
 */
#include <cstdlib>

#include "PlayerTestSupport.h"
#include "player/ZBAIBasic.h"
#include "player/ZBAINormal.h"
#include "support/EngineTest.h"

using zbtest::dealMessage;
using zbtest::primeRandom;
using zbtest::serverMessage;
using zbtest::snapshot;

namespace {
class BettingStrategyTest : public zbtest::EngineTest {
  protected:
    // A player seated at myIndex that has just been dealt info.
    template <typename Player>
    Player* dealt(int myIndex, int opponentCard, const ZBGameInfo& info) {
        // The seat is told before the deal, because it settles which side of the dealt information
        // is the player's own.
        Player* player = Player::create();
        player->onReceiveFromRemote(serverMessage(6, {{"user_index", myIndex}}));
        player->onReceiveFromRemote(dealMessage(myIndex, opponentCard, info));
        return player;
    }
};

// A marker the generator cannot be left on by chance.
constexpr long kUntouched = 12345678;

TEST_F(BettingStrategyTest, NormalStrategyDecidesByTheUnseenCards) {
    using D = ZBAIBasic::Decision;
    struct Case {
        const char* situation;
        int myIndex, opponentCard;
        ZBGameInfo info;
        long factorDraw;  // lrand48() % 10000: 0, 5000, 9999 give factors 0.5, 1.0, ~1.5
        int divisor;      // 1 + lrand48() % 4
        // A joker is decided without drawing, a fold or call otherwise uses only the factor, and a
        // raise also draws the divisor. That gives 0, 1 or 2 draws.
        int decision, amount, draws;
    };
    const ZBGameInfo opening = snapshot(49, 49, 1, 1);
    // The raises follow from the limit less the player's own bet, divided by the divisor. For a 2
    // with factor 1.0 that is 46 - 1 = 45; with factor 0.5 and divisor 4 it is (23 - 1) / 4, cut
    // to 5. The result is then held between the minimum and maximum bet.
    const Case cases[] = {
        {"joker: always call, no draw", 0, 1, opening, 0, 1, D::kDecisionCall, 0, 0},
        {"ace at the opening: fold", 0, 14, opening, 9999, 1, D::kDecisionFold, 0, 1},
        {"ace, carried 5: call", 0, 27, snapshot(45, 45, 0, 0, 5), 9999, 1, D::kDecisionCall, 0, 1},
        {"ace, carried 4: fold", 0, 40, snapshot(46, 46, 0, 0, 4), 9999, 1, D::kDecisionFold, 0, 1},
        {"a 2, factor 0.5: limit 23", 0, 2, opening, 0, 4, D::kDecisionRaise, 5, 2},
        {"a 2, factor 1.0: limit 46", 0, 15, opening, 5000, 1, D::kDecisionRaise, 45, 2},
        {"a 2, factor 1.5: capped by max", 0, 28, opening, 9999, 1, D::kDecisionRaise, 49, 2},
        {"a 2, factor 1.5, divisor 2", 0, 41, opening, 9999, 2, D::kDecisionRaise, 34, 2},
        {"a 2, other seat", 1, 2, opening, 5000, 1, D::kDecisionRaise, 45, 2},
        {"a 2 with 60 chips: stake 50", 0, 2, snapshot(60, 49, 1, 1), 0, 4, D::kDecisionRaise, 5,
         2},
        {"a 2 with 30 chips: stake 31", 0, 2, snapshot(30, 49, 1, 1), 0, 4, D::kDecisionRaise, 3,
         2},
        {"a 2, max 0: raise ends at 0", 0, 2, snapshot(49, 0, 1, 1), 0, 1, D::kDecisionRaise, 0, 2},
        {"a 2, minimum above 1.5 limit", 0, 2, snapshot(49, 9, 1, 40), 0, 1, D::kDecisionFold, 0,
         1},
        {"a 2, minimum above 0.7 limit", 0, 2, snapshot(49, 28, 1, 21), 0, 1, D::kDecisionCall, 0,
         1},
        {"a 3 in single precision: limit 25 (24 in double)", 0, 3, snapshot(47, 49, 1, 1), 1623, 1,
         D::kDecisionRaise, 24, 2},
        {"a 10, factor 0.5: limit 2, call", 0, 10, opening, 0, 1, D::kDecisionCall, 0, 1},
        {"a 10, factor 1.0: raise 2", 0, 23, opening, 5000, 1, D::kDecisionRaise, 2, 2},
        {"a 10, factor 1.0, divisor 4: raised to min", 0, 36, opening, 5000, 4, D::kDecisionRaise,
         1, 2},
        {"a 10, factor 1.5: raise 3", 1, 49, opening, 9999, 1, D::kDecisionRaise, 3, 2},
        {"a 10, factor 1.5, divisor 2", 1, 49, opening, 9999, 2, D::kDecisionRaise, 1, 2},
        {"a 10, my bet above the limit", 0, 10, snapshot(40, 40, 3, 3), 0, 1, D::kDecisionFold, 0,
         1},
    };
    for (const Case& c : cases) {
        // Each case gets a fresh player, so no cards removed or seen in one case change the odds
        // in the next.
        ZBAINormal* player = dealt<ZBAINormal>(c.myIndex, c.opponentCard, c.info);
        primeRandom(c.factorDraw, c.divisor - 1, 4);
        int amount = 0;
        EXPECT_EQ(player->calcBetAction(amount), c.decision) << c.situation;
        EXPECT_EQ(amount, c.amount) << c.situation;
        // The draws it made: the next value of the generator tells which.
        const long next = lrand48();
        // Replays the same sequence and skips the expected number of draws. The value after them
        // equals next only if calcBetAction drew exactly that often.
        primeRandom(c.factorDraw, c.divisor - 1, 4);
        for (int i = 0; i < c.draws; ++i) lrand48();
        EXPECT_EQ(next, lrand48()) << c.situation << ": wrong number of draws";
    }
}

TEST_F(BettingStrategyTest, NormalStrategyCountsOnlyCardsNotYetSeen) {
    // With every higher card seen, an opponent's king leaves only the aces:
    // the odds turn from hopeless to certain.
    ZBAINormal* player = dealt<ZBAINormal>(0, 13, snapshot(49, 49, 1, 1));
    // Leaves out just 14, 27, 40 and 53. The opponent's own 13 is removed as well.
    for (int card : {2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 15, 16, 17, 18, 19,
                     20, 21, 22, 23, 24, 25, 26, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37,
                     38, 39, 0,  1,  41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51, 52})
        player->removeCardFromCardStack(card);
    ASSERT_EQ(player->getCardStack().size(), 4u);  // the four aces
    // Factor 1.0 and divisor 1, so the amount below is the whole limit less the bet.
    primeRandom(5000, 0, 4);
    int amount = 0;
    EXPECT_EQ(player->calcBetAction(amount), ZBAIBasic::kDecisionRaise);
    EXPECT_EQ(amount, 49);  // limit 50 - my bet 1, within max 49
    // Nothing left but the opponent's own card: call without drawing.
    for (int card : {14, 27, 40, 53}) player->removeCardFromCardStack(card);
    player->onReceiveFromRemote(dealMessage(0, 14, snapshot(49, 49, 1, 1)));
    // The marker is the next value due, so reading it back after the call proves that the strategy
    // drew nothing.
    primeRandom(kUntouched, 0, 4);
    EXPECT_EQ(player->calcBetAction(amount), ZBAIBasic::kDecisionCall);
    EXPECT_EQ(lrand48(), kUntouched);
}

TEST_F(BettingStrategyTest, BaseStrategyTossesACoinForEachDecision) {
    using D = ZBAIBasic::Decision;
    struct Case {
        const char* situation;
        ZBGameInfo info;
        // The decisions agree with the remainder by 3: 3 folds, 7 calls, and 5 and 2 raise.
        long decisionDraw, amountDraw;  // the amount draw modulo max - min
        int decision, amount;
    };
    const Case cases[] = {
        {"fold", snapshot(49, 49, 1, 1), 3, 0, D::kDecisionFold, 0},
        {"call", snapshot(49, 49, 1, 1), 7, 0, D::kDecisionCall, 0},
        {"raise from min 1 below max 49", snapshot(49, 49, 1, 1), 5, 47, D::kDecisionRaise, 48},
        {"raise from min 1 below max 30", snapshot(49, 30, 1, 1), 2, 3, D::kDecisionRaise, 4},
        {"raise from the call of 5", snapshot(20, 10, 1, 6), 2, 0, D::kDecisionRaise, 5},
        {"min equals max: bet the minimum", snapshot(3, 10, 1, 6), 2, 0, D::kDecisionRaise, 3},
    };
    for (const Case& c : cases) {
        ZBAIBasic* player = dealt<ZBAIBasic>(0, 30, c.info);
        // A raise is the minimum plus the amount draw, which stays below the range. From 1 to 49
        // the range is 48, so the largest draw, 47, gives 48 and the maximum itself is not
        // reached.
        const int range = player->getMaxBetCoin() - player->getMinBetCoin();
        // With minimum and maximum both 3 the range is 0, which cannot serve as a modulus, so 1 is
        // passed instead.
        primeRandom(c.decisionDraw, c.amountDraw, range > 0 ? range : 1);
        int amount = 0;
        EXPECT_EQ(player->calcBetAction(amount), c.decision) << c.situation;
        // A fold or call leaves amount at the 0 it started with.
        EXPECT_EQ(amount, c.amount) << c.situation;
    }
}
}  // namespace
