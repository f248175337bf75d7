#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "player/ZBMatchTree.h"
#include "player/ZBStrategyTable.h"

namespace {

using Node = ZBMatchTree::Node;

bool isEnd(const Node& n) {
    return n.end != ZBMatchTree::End::kNone;
}

TEST(StrategyTableTest, TheShippedTableLoadsAndCoversEveryMatch) {
    const ZBStrategyTable& table = ZBStrategyTable::shipped();
    ASSERT_FALSE(table.empty()) << "the table built into the program does not load";
    // Every opening the game has: the antes or a carried pot, any room.
    for (int pot : {2, 4, 30}) {
        for (int room = 0; room <= 50; ++room) {
            const ZBStrategyTable::Config& c = table.config(table.configFor(pot, room));
            EXPECT_EQ(c.pot == 2, pot == 2) << "pot " << pot << ", room " << room;
            EXPECT_EQ(c.room == 0, room == 0) << "no room is its own match";
        }
    }
    EXPECT_EQ(table.config(table.configFor(2, 49)).room, 49);
    for (int r = 0; r < ZBStrategyTable::kRanks; ++r) {
        for (int i = 0; i + 1 < ZBStrategyTable::kBuckets - 1; ++i)
            EXPECT_LE(table.threshold(r, i), table.threshold(r, i + 1));
        // Signals of a rank stay among its buckets and grow with the chance.
        const int low = table.signalOf(r, 0.0f), high = table.signalOf(r, 1.0f);
        EXPECT_EQ(ZBStrategyTable::rankOf(low), r);
        EXPECT_EQ(ZBStrategyTable::rankOf(high), r);
        EXPECT_LE(low, high);
    }
    // The deal model: each player sees the other's card, so a pair of
    // signals is dealt as often either way round (within sampling noise).
    uint64_t total = 0;
    for (int a = 0; a < ZBStrategyTable::kSignals; ++a) {
        for (int b = 0; b < ZBStrategyTable::kSignals; ++b) {
            total += table.dealt(a, b);
            const double ab = table.dealt(a, b), ba = table.dealt(b, a);
            EXPECT_LE(std::fabs(ab - ba), 5 * std::sqrt(ab + ba) + 1) << a << ", " << b;
        }
    }
    EXPECT_EQ(total, table.dealtTotal());
    const std::vector<uint8_t> bytes = table.save();
    ZBStrategyTable again;
    ASSERT_TRUE(again.load(bytes.data(), bytes.size()));
    EXPECT_EQ(again.save(), bytes);
    EXPECT_LE(bytes.size(), 5u << 20) << "at most 5 MB in the program";
}

TEST(StrategyTableTest, AMalformedTableIsRefusedWhole) {
    const std::vector<uint8_t> good = ZBStrategyTable::shipped().save();
    ASSERT_FALSE(good.empty());
    // Offsets of the layout: magic, version, buckets, ranks, configs, then
    // 16-bit thresholds, 32-bit deal counts, and each config's pot, room,
    // 32-bit size and weights.
    const size_t thresholds = 8;
    const size_t deals = thresholds + 2 * ZBStrategyTable::kRanks * (ZBStrategyTable::kBuckets - 1);
    const size_t firstConfig = deals + 4 * ZBStrategyTable::kSignals * ZBStrategyTable::kSignals;
    struct Case {
        const char* fault;
        std::function<void(std::vector<uint8_t>&)> spoil;
    };
    const Case cases[] = {
        {"nothing at all", [](std::vector<uint8_t>& b) { b.clear(); }},
        {"a byte missing", [](std::vector<uint8_t>& b) { b.pop_back(); }},
        {"a byte too many", [](std::vector<uint8_t>& b) { b.push_back(0); }},
        {"another magic", [](std::vector<uint8_t>& b) { b[0] = 'X'; }},
        {"another version", [](std::vector<uint8_t>& b) { b[4] = 99; }},
        {"other buckets", [](std::vector<uint8_t>& b) { b[5] = 2; }},
        {"no configs", [](std::vector<uint8_t>& b) { b[7] = 0; }},
        {"thresholds out of order",
         [&](std::vector<uint8_t>& b) {
             if (ZBStrategyTable::kBuckets < 3) return b.clear();
             b[thresholds] = b[thresholds + 1] = 0xff;  // first above the second
             b[thresholds + 2] = b[thresholds + 3] = 0;
         }},
        {"no deals counted",
         [&](std::vector<uint8_t>& b) {
             std::fill(b.begin() + long(deals), b.begin() + long(firstConfig), 0);
         }},
        {"a tree of another room", [&](std::vector<uint8_t>& b) { b[firstConfig + 1] ^= 1; }},
        {"weights that do not sum up", [&](std::vector<uint8_t>& b) { b[firstConfig + 6] ^= 1; }},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> bytes = good;
        c.spoil(bytes);
        ZBStrategyTable table;
        EXPECT_FALSE(table.load(bytes.data(), bytes.size())) << c.fault;
        EXPECT_TRUE(table.empty()) << c.fault;
    }
}

TEST(StrategyTableTest, TreesKeepToTheBetLimits) {
    struct Case {
        int pot, room;
    };
    for (const Case c :
         {Case{2, 0}, Case{2, 1}, Case{2, 5}, Case{2, 49}, Case{14, 3}, Case{6, 49}}) {
        const ZBMatchTree tree(c.pot, c.room);
        int decisions = 0, slots = 0;
        for (const Node& n : tree.nodes()) {
            if (isEnd(n)) {
                if (n.end == ZBMatchTree::End::kShowdown) {
                    EXPECT_EQ(n.put[0], n.put[1]);
                }
                continue;
            }
            EXPECT_EQ(n.decision, decisions++);
            slots += n.moveCount;
            const int mine = n.put[n.player], theirs = n.put[1 - n.player];
            const int maximum = c.room - mine;
            ASSERT_GE(n.moveCount, 2) << "a fold and the minimum at least";
            EXPECT_EQ(n.moves[0], ZBMatchTree::kFold);
            EXPECT_EQ(n.moves[1], ZBMatchTree::kMinimum);
            // The minimum: the call, or a chip at the opening, as room allows.
            EXPECT_EQ(n.amounts[1], std::min(theirs > mine ? theirs - mine : 1, maximum));
            for (int i = 2; i < n.moveCount; ++i) {
                EXPECT_GT(n.amounts[i], n.amounts[i - 1]) << "raises grow";
                EXPECT_LE(n.amounts[i], maximum) << "no more than the room";
            }
            if (n.bets >= ZBMatchTree::kMaxBets) {
                EXPECT_EQ(n.moveCount, 2);
            }
            for (int i = 0; i < n.moveCount; ++i) {
                const Node& child = tree.node(n.children[i]);
                if (!isEnd(child)) {
                    EXPECT_EQ(child.player, 1 - n.player);
                }
            }
        }
        EXPECT_EQ(decisions, tree.decisionCount());
        EXPECT_EQ(slots, tree.moveSlots());
        if (c.room == 0) {
            EXPECT_EQ(tree.decisionCount(), 1) << "a showdown or a fold";
        }
    }
}

TEST(StrategyTableTest, ABetIsReadAsTheMoveItComesNearest) {
    const ZBMatchTree tree(2, 49);
    const Node& opening = tree.node(0);
    // At the opening the real table is the tree's: each move's amount is
    // read back as that move.
    for (int i = 1; i < opening.moveCount; ++i)
        EXPECT_EQ(tree.childForBet(0, opening.amounts[i], 0, 1, 49, 2), opening.children[i])
            << "move " << int(opening.moves[i]);
    EXPECT_EQ(tree.childForBet(0, 0, 0, 1, 49, 2), opening.children[1]) << "below the minimum";
    // A bet between two raises goes to the nearer in ratio.
    const int low = opening.amounts[2], high = opening.amounts[3];
    EXPECT_EQ(tree.childForBet(0, low + 1 <= (low + high) / 2 ? low + 1 : low, 0, 1, 49, 2),
              opening.children[2]);
    EXPECT_EQ(tree.childForBet(0, high - 1 > (low + high) / 2 ? high - 1 : high, 0, 1, 49, 2),
              opening.children[3]);
}

}  // namespace
