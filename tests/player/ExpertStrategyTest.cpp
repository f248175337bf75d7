#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "PlayerTestSupport.h"
#include "SimConnection.h"
#include "game/ZBBetLimits.h"
#include "game/ZBCardType.h"
#include "player/ZBAIExpert.h"
#include "player/ZBOpponentMemory.h"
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
    ZBOpponentMemory* memory = nullptr;
    // A new expert in its seat, keeping what it learns in memory (none
    // unless a test gives one).
    ZBAIExpert* seated() {
        ZBAIExpert* expert = ZBAIExpert::create();
        expert->setOpponentMemory(memory);
        expert->onReceiveFromRemote(serverMessage(6, {{"user_index", kMe}}));
        return expert;
    }
    // A deal at the opening of a match, the opponent's card shown.
    static std::string deal(int32_t opponentCard, int32_t cardsLeft, int bettingPlayer = kMe) {
        ZBGameInfo info = snapshot(49, 49, 1, 1, 0, bettingPlayer);
        info.stackCard = cardsLeft;
        return dealMessage(kMe, opponentCard, info);
    }
    // The opponent's bet of coin chips at the opening, the expert to answer.
    static std::string opponentBets(int coin) {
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
    // The choose-first offer naming the opponent (user 1).
    static std::string offer(const std::string& opponent) {
        return R"({"server_code":0,"players":[{"name":"CPU","index":0},{"name":")" + opponent +
               R"(","index":1}],"joker":0,"state":1})";
    }
    // The table move a decision of the expert at its node was: fold, the
    // minimum, or the raise its amount is read as.
    static int tableMove(const ZBAIExpert& expert, int decision, int amount) {
        const ZBMatchTree& tree = expert.getTable().tree(expert.getConfig());
        const ZBMatchTree::Node& n = tree.node(expert.getNode());
        if (decision == ZBAIBasic::kDecisionFold) return 0;
        if (decision == ZBAIBasic::kDecisionCall) return 1;
        const ZBGameInfo& info = expert.getGameInfo();
        const int child = tree.childForBet(expert.getNode(), amount,
                                           std::max(0, info.player2Bet - info.player1Bet),
                                           expert.getMinBetCoin(), expert.getMaxBetCoin(),
                                           info.player1Bet + info.player2Bet + info.carriedChip);
        for (int m = 0; m < n.moveCount; ++m)
            if (n.children[m] == child) return m;
        return -1;
    }
    // How often each table move comes out of draws decisions at the
    // expert's node.
    static std::vector<double> moveShares(ZBAIExpert* expert, int draws) {
        const int moves =
            expert->getTable().tree(expert->getConfig()).node(expert->getNode()).moveCount;
        std::vector<double> shares(size_t(moves), 0.0);
        for (int i = 0; i < draws; ++i) {
            int amount = -1;
            const int decision = expert->calcBetAction(amount);
            const int move = tableMove(*expert, decision, amount);
            EXPECT_GE(move, 0) << "a bet the node has no move for";
            if (move >= 0) shares[size_t(move)] += 1.0 / draws;
        }
        return shares;
    }

    // The odds of each rank of its own card from the count alone.
    static ZBAIExpert::RankOdds countOdds(const ZBCardCount& count) {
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
    sent.clear();
    connection->receiveFromServer(deal(cardOfRank(4, 0), 52));
    advance(2.9);
    EXPECT_TRUE(sent.empty());
    advance(0.1);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(commandName(sent[0]), "bet");
    EXPECT_EQ(commandParam(sent[0], "user_index"), kMe);
}

// A memory that keeps each model as the JSON text it writes.
class TextMemory : public ZBOpponentMemory {
  public:
    bool load(const std::string& name, ZBOpponentModel& model) override {
        const auto kept = texts.find(name);
        if (kept == texts.end()) return false;
        rapidjson::Document document;
        return zbjson::parse(kept->second, document) && model.fromJson(document);
    }
    void save(const std::string& name, const ZBOpponentModel& model) override {
        texts[name] = model.toJson();
    }
    std::map<std::string, std::string> texts;
};

TEST_F(ExpertStrategyTest, MixesItsMovesAsTheTableSays) {
    struct Case {
        const char* spot;
        int opponentRank;
        bool first;  // the expert opens; otherwise it answers a bet of 3
    };
    const Case cases[] = {{"opening, a two seen", 1, true},
                          {"opening, a nine seen", 8, true},
                          {"opening, a king seen", 12, true},
                          {"answering, a six seen", 5, false},
                          {"answering, a queen seen", 11, false}};
    constexpr int kDraws = 4000;
    srand48(26);
    for (const Case& c : cases) {
        ZBAIExpert* expert = seated();
        expert->onReceiveFromRemote(deal(cardOfRank(c.opponentRank, 2), 52, c.first ? kMe : 1));
        if (!c.first) expert->onReceiveFromRemote(opponentBets(3));
        ASSERT_EQ(expert->deviation(), 0.0f) << "nothing learnt: the table alone";
        const uint8_t* weights = expert->getTable().weights(expert->getConfig(), expert->getNode(),
                                                            expert->currentSignal());
        const std::vector<double> shares = moveShares(expert, kDraws);
        for (size_t m = 0; m < shares.size(); ++m) {
            const double p = weights[m] / double(ZBStrategyTable::kWeightTotal);
            EXPECT_NEAR(shares[m], p, 4.5 * std::sqrt(p * (1 - p) / kDraws) + 0.002)
                << c.spot << ", move " << m;
        }
    }
}

TEST_F(ExpertStrategyTest, LeavesTheTableOnlyAsFarAsTheDeviationBoundAllows) {
    struct Bound {
        float evidence, winnings;
        bool none;  // no deviation at all
    };
    const Bound bounds[] = {{0, 100, true}, {500, 0, true},   {500, -40, true},
                            {10, 5, false}, {100, 10, false}, {1e6f, 1e6f, false}};
    for (const Bound& b : bounds) {
        const float d = ZBAIExpert::deviationFor(b.evidence, b.winnings);
        EXPECT_GE(d, 0.0f);
        EXPECT_LT(d, ZBAIExpert::kMaxDeviation + 1e-6f);
        EXPECT_EQ(d == 0.0f, b.none) << b.evidence << ", " << b.winnings;
        // It grows with the evidence and with the winnings.
        EXPECT_GE(ZBAIExpert::deviationFor(2 * b.evidence + 1, b.winnings), d);
        EXPECT_GE(ZBAIExpert::deviationFor(b.evidence, 2 * b.winnings + 1), d);
    }

    // An opponent it has learnt much of and won from: the moves drawn stay
    // within the bound's share of the table's (total variation).
    ZBOpponentModel learnt;
    for (int match = 0; match < 200; ++match) {
        learnt.observe(ZBOpponentModel::situationOf(1),
                       match % 3 == 0 ? ZBOpponentModel::kFold : ZBOpponentModel::kCall);
        learnt.learn(match % ZBCardCount::kRanks);
        learnt.addToBudget(1.0f);
    }
    TextMemory kept;
    kept.save("Ann", learnt);
    memory = &kept;
    constexpr int kDraws = 4000;
    srand48(27);
    for (int rank : {2, 6, 10}) {
        ZBAIExpert* expert = seated();
        expert->onReceiveFromRemote(offer("Ann"));
        expert->onReceiveFromRemote(deal(cardOfRank(rank, 1), 52));
        const float bound = expert->deviation();
        ASSERT_GT(bound, 0.1f) << "what it learnt and won is remembered";
        const uint8_t* weights = expert->getTable().weights(expert->getConfig(), expert->getNode(),
                                                            expert->currentSignal());
        const std::vector<double> shares = moveShares(expert, kDraws);
        double distance = 0;
        for (size_t m = 0; m < shares.size(); ++m)
            distance +=
                0.5 * std::fabs(shares[m] - weights[m] / double(ZBStrategyTable::kWeightTotal));
        EXPECT_LE(distance, bound + 0.03) << "rank " << rank;
    }
}

TEST_F(ExpertStrategyTest, RemembersAnOpponentByNameAcrossGames) {
    TextMemory kept;
    memory = &kept;
    ZBAIExpert* first = seated();
    first->onReceiveFromRemote(offer("Ann"));
    EXPECT_EQ(first->getOpponentName(), "Ann");
    for (int match = 0; match < 5; ++match) {
        first->onReceiveFromRemote(deal(stackCard(2 * match + 1), 52 - 2 * match, 1));
        first->onReceiveFromRemote(opponentBets(1 + match));
        first->onReceiveFromRemote(showdown(stackCard(2 * match), stackCard(2 * match + 1)));
    }
    const ZBOpponentModel& learnt = first->getOpponentModel();
    ASSERT_GT(learnt.evidence(), 4.0f);

    struct Case {
        const char* name;
        bool known;
    };
    for (const Case c : {Case{"Ann", true}, Case{"Bob", false}}) {
        ZBAIExpert* next = seated();
        next->onReceiveFromRemote(offer(c.name));
        const ZBOpponentModel& kept = next->getOpponentModel();
        EXPECT_EQ(kept.evidence(), c.known ? learnt.evidence() : 0.0f) << c.name;
        EXPECT_NEAR(kept.getBudget(), c.known ? learnt.getBudget() : 0.0f, 1e-3) << c.name;
        for (int s = 0; s < ZBOpponentModel::kSituations; ++s)
            for (int r = 0; r < ZBOpponentModel::kRanks; ++r)
                for (int m = 0; m < ZBOpponentModel::kMoves; ++m)
                    if (c.known) {
                        ASSERT_NEAR(kept.probability(s, r, m), learnt.probability(s, r, m), 1e-3);
                    }
    }
}

TEST_F(ExpertStrategyTest, ItsBudgetIsWhatTheOpponentGaveAwayAgainstTheTable) {
    struct Case {
        const char* opponent;
        int mineRank;  // the card the opponent sees
        bool folds;    // at its opening; otherwise it bets the minimum and the expert calls
        bool gift;     // a move far from the table's: more than a chip a match given away
    };
    // Folding where the expert's card is low gives up a likely win; where it
    // is an ace, the ten chips the expert would pay folding to a raise.
    const Case cases[] = {{"folds on a two it sees", 1, true, true},
                          {"folds on an ace it sees", 13, true, true},
                          {"bets the minimum on a king it sees", 12, false, false}};
    constexpr int kMatches = 5;
    for (const Case& c : cases) {
        ZBAIExpert* expert = seated();
        for (int match = 0; match < kMatches; ++match) {
            const int32_t mine = cardOfRank(c.mineRank, match);
            const int32_t theirs = cardOfRank(7, match + 1);
            expert->onReceiveFromRemote(deal(theirs, 52, 1));
            if (c.folds) {
                expert->onReceiveFromRemote(serverMessage(3, {{"win_user", kMe},
                                                              {"fold_user", 1},
                                                              {"player1", mine},
                                                              {"player2", theirs},
                                                              {"player1_chip", 51},
                                                              {"player2_chip", 49},
                                                              {"player1_bet", 0},
                                                              {"player2_bet", 0},
                                                              {"action", 1},
                                                              {"carried_chip", 0},
                                                              {"state", 3}}));
            } else {
                expert->onReceiveFromRemote(opponentBets(1));
                expert->onReceiveFromRemote(showdown(mine, theirs));
            }
        }
        const float perMatch = expert->getOpponentModel().getBudget() / kMatches;
        if (c.gift) {
            EXPECT_GT(perMatch, 1.0f) << c.opponent;
        } else {
            EXPECT_LT(std::fabs(perMatch), 0.3f) << c.opponent;
        }
    }
}

TEST(OpponentModelTest, KeepsWhatItLearntThroughItsTextAndRefusesOtherTexts) {
    ZBOpponentModel learnt;
    for (int match = 0; match < 30; ++match) {
        learnt.observe(match % 5, match % ZBOpponentModel::kMoves);
        learnt.learn((3 * match) % ZBOpponentModel::kRanks);
        learnt.addToBudget(match % 2 ? 2.5f : -1.0f);
    }
    rapidjson::Document document;
    ASSERT_TRUE(zbjson::parse(learnt.toJson(), document));
    ZBOpponentModel kept;
    ASSERT_TRUE(kept.fromJson(document));
    EXPECT_NEAR(kept.evidence(), learnt.evidence(), 1e-3);
    EXPECT_NEAR(kept.getBudget(), learnt.getBudget(), 1e-3);
    for (int s = 0; s < ZBOpponentModel::kSituations; ++s)
        for (int r = 0; r < ZBOpponentModel::kRanks; ++r)
            for (int m = 0; m < ZBOpponentModel::kMoves; ++m)
                ASSERT_NEAR(kept.probability(s, r, m), learnt.probability(s, r, m), 1e-3);

    // The model's own text, spoilt one way each.
    struct Fault {
        const char* what;
        std::function<void(rapidjson::Document&)> spoil;
    };
    const Fault faults[] = {
        {"not an object", [](rapidjson::Document& d) { d.SetArray(); }},
        {"a count below zero", [](rapidjson::Document& d) { d["situations"][3].SetDouble(-1); }},
        {"a count beyond any game", [](rapidjson::Document& d) { d["seen"][7].SetDouble(1e12); }},
        {"a count missing", [](rapidjson::Document& d) { d["seen"].PopBack(); }},
        {"a count that is no number", [](rapidjson::Document& d) { d["seen"][0].SetNull(); }},
        {"no budget", [](rapidjson::Document& d) { d.RemoveMember("budget"); }},
    };
    std::vector<std::string> bad;
    for (const Fault& f : faults) {
        rapidjson::Document d;
        zbjson::parse(learnt.toJson(), d);
        f.spoil(d);
        bad.push_back(zbjson::write(d));
    }
    for (const std::string& text : bad) {
        rapidjson::Document d;
        zbjson::parse(text, d);
        ZBOpponentModel model = learnt;
        EXPECT_FALSE(model.fromJson(d)) << text;
        EXPECT_EQ(model.evidence(), learnt.evidence()) << "left as it was";
    }
}
}  // namespace
