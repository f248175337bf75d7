// The rules on a bare table: every move and step, with no server, clock or
// text in between.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "game/ZBCardType.h"
#include "game/ZBTable.h"

namespace {
using Event = ZBTable::Event;
using Phase = ZBTable::Phase;

constexpr int32_t kAceOfHearts = 40, kSevenOfClubs = 7, kFiveOfClubs = 5, kAceOfClubs = 14;
constexpr int32_t kKingOfClubs = 13, kKingOfSpades = 52, kTwoOfClubs = 2;

// A random source that hands out the given numbers, then zeros, and counts.
struct Script {
    std::vector<long> numbers;
    size_t drawn = 0;
    ZBTable::Random source() {
        return [this] { return drawn < numbers.size() ? numbers[drawn++] : (++drawn, 0L); };
    }
};

std::vector<int32_t> inOrder() {
    std::vector<int32_t> cards(ZBCardRank::kDeckSize);
    std::iota(cards.begin(), cards.end(), 0);
    return cards;
}

std::vector<Event::Kind> kindsOf(const ZBTable::Events& events) {
    std::vector<Event::Kind> kinds;
    for (const Event& event : events) kinds.push_back(event.kind);
    return kinds;
}

// A table with the offer out (the joker at position 0) and the stack in
// order but for the given cards on top.
ZBTable offered(std::vector<int32_t> top = {}) {
    ZBTable table;
    table.cardStack = inOrder();
    std::copy(top.begin(), top.end(), table.cardStack.begin());
    Script zeros;
    table.offer(zeros.source());
    return table;
}

// The first match dealt, first betting first with the stack's first card;
// chips in hand set before the deal (the antes of 1 stay in the pot).
ZBTable dealt(int32_t first, std::vector<int32_t> top = {}, int32_t chip1 = 49,
              int32_t chip2 = 49) {
    ZBTable table = offered(top);
    table.pick(first, table.joker);
    table.gameInfo.player1Chip = chip1;
    table.gameInfo.player2Chip = chip2;
    table.request(0);
    table.request(1);
    table.deal();
    return table;
}

int64_t chipsOnTable(const ZBGameInfo& info) {
    return int64_t(info.player1Chip) + info.player2Chip + info.player1Bet + info.player2Bet +
           info.carriedChip;
}
}  // namespace

TEST(TableTest, TheShuffleSwapsPositionsDrawnInPairsFromTheRandomSource) {
    struct Case {
        const char* what;
        std::vector<long> numbers;
        std::vector<std::pair<int, int32_t>> expected;  // (position, card)
    } cases[] = {
        {"i then j: the first draw is i", {0, 53}, {{0, 53}, {53, 0}, {1, 1}}},
        {"numbers are taken mod 54", {54 + 3, 108 + 7}, {{3, 7}, {7, 3}}},
        {"i equal to j swaps nothing", {9, 9}, {{9, 9}}},
        {"later swaps move what earlier ones moved", {0, 1, 1, 2}, {{0, 1}, {1, 2}, {2, 0}}},
    };
    for (const Case& c : cases) {
        ZBTable table;
        table.pairIndex = 12;
        Script script{c.numbers};
        table.shuffle(script.source());
        EXPECT_EQ(script.drawn, size_t(2 * ZBTable::kShuffleSwaps)) << c.what;
        EXPECT_EQ(table.pairIndex, 0) << c.what;
        ASSERT_EQ(table.cardStack.size(), size_t(ZBCardRank::kDeckSize)) << c.what;
        for (auto [position, card] : c.expected)
            EXPECT_EQ(table.cardStack[position], card) << c.what << " at " << position;
        std::vector<int32_t> sorted = table.cardStack;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(sorted, inOrder()) << c.what;
    }
}

TEST(TableTest, TheOfferIsMadeOnceAndOnlyWithAStack) {
    struct Case {
        const char* what;
        bool stack;
        long draw;
        int offers;
        int32_t joker;
    } cases[] = {
        {"joker at the draw mod 2", true, 7, 1, 1},
        {"an even draw: position 0", true, 4, 1, 0},
        {"no stack to deal from: nothing, nothing drawn", false, 7, 0, 0},
        {"a second offer changes nothing", true, 3, 2, 1},
    };
    for (const Case& c : cases) {
        ZBTable table;
        if (c.stack) table.cardStack = inOrder();
        Script script{{c.draw, 0}};
        ZBTable::Events events;
        for (int i = 0; i < c.offers; ++i) {
            const ZBTable::Events made = table.offer(script.source());
            if (i == 0) {
                events = made;
            } else {
                EXPECT_TRUE(made.empty()) << c.what;
            }
        }
        EXPECT_EQ(script.drawn, c.stack ? 1u : 0u) << c.what;
        EXPECT_EQ(table.joker, c.joker) << c.what;
        EXPECT_EQ(table.state, c.stack ? kGameStateChooseFirst : kGameStateNone) << c.what;
        EXPECT_EQ(table.isPickOpen(), c.stack) << c.what;
        if (c.stack) {
            ASSERT_EQ(kindsOf(events), std::vector<Event::Kind>{Event::kOffer}) << c.what;
            EXPECT_EQ(events[0].value, c.joker) << c.what;
        }
    }
}

TEST(TableTest, TheFirstPickDecidesWhoBetsFirstAndSetsUpTheFirstMatch) {
    struct Case {
        const char* what;
        int32_t picker, selected;
        bool taken;
        int32_t first;
    } cases[] = {
        {"user 0 finds the joker", 0, 0, true, 0},     {"user 0 misses it", 0, 1, true, 1},
        {"user 1 finds the joker", 1, 0, true, 1},     {"user 1 misses it", 1, 1, true, 0},
        {"a card that is not there", 0, 2, false, -1}, {"a negative card", 1, -1, false, -1},
        {"a watcher may not pick", 2, 0, false, -1},
    };
    for (const Case& c : cases) {
        ZBTable table = offered({kAceOfClubs, kFiveOfClubs});
        const ZBTable::Events events = table.pick(c.picker, c.selected);
        EXPECT_EQ(table.firstPlayer, c.first) << c.what;
        if (!c.taken) {
            EXPECT_TRUE(events.empty()) << c.what;
            EXPECT_EQ(table.phase, Phase::kOpening) << c.what;
            EXPECT_EQ(table.gameInfo.player1Chip, 0) << c.what;
            continue;
        }
        ASSERT_EQ(kindsOf(events), std::vector<Event::Kind>{Event::kFirstChosen}) << c.what;
        EXPECT_EQ(events[0].user, c.picker) << c.what;
        EXPECT_EQ(events[0].value, c.selected) << c.what;
        EXPECT_EQ(events[0].winner, c.first) << c.what;
        const ZBGameInfo& info = table.gameInfo;
        EXPECT_EQ(info.player1Chip, 49) << c.what;
        EXPECT_EQ(info.player2Chip, 49) << c.what;
        EXPECT_EQ(info.player1Bet, 1) << c.what;
        EXPECT_EQ(info.player2Bet, 1) << c.what;
        EXPECT_EQ(info.carriedChip, 0) << c.what;
        EXPECT_EQ(info.bettingPlayer, c.first) << c.what;
        EXPECT_EQ(info.cardOf(c.first), kAceOfClubs) << c.what;  // the even position
        EXPECT_EQ(info.cardOf(1 - c.first), kFiveOfClubs) << c.what;
        EXPECT_EQ(table.phase, Phase::kAwaitingDeal) << c.what;
        EXPECT_EQ(table.state, kGameStateChooseFirst) << c.what;  // until it is told
        EXPECT_EQ(table.cardsLeft(), 52) << c.what;
        // Decided once: a later pick by anyone changes nothing.
        EXPECT_FALSE(table.isPickOpen()) << c.what;
        EXPECT_TRUE(table.pick(1 - c.picker, c.selected).empty()) << c.what;
        EXPECT_EQ(table.firstPlayer, c.first) << c.what;
        table.announceFirst();
        EXPECT_EQ(table.state, kGameStatePlaying) << c.what;
    }
    ZBTable before;
    before.cardStack = inOrder();
    EXPECT_TRUE(before.pick(0, 0).empty()) << "a pick before the offer";
    EXPECT_EQ(before.firstPlayer, -1);
    before.announceFirst();
    EXPECT_EQ(before.state, kGameStateNone) << "nothing to tell before the pick";
}

TEST(TableTest, TheDealIsDueOnceWhenBothSeatsHaveAsked) {
    enum Start { kBeforePick, kSetUp, kDealt };
    struct Case {
        const char* what;
        Start start;
        std::vector<int32_t> askers;
        int dueAt;  // the ask that made the deal due, or -1
    } cases[] = {
        {"both ask", kSetUp, {0, 1}, 1},
        {"user 1 first", kSetUp, {1, 0}, 1},
        {"one asks twice", kSetUp, {0, 0}, -1},
        {"asks again once due", kSetUp, {0, 1, 0, 1}, 1},
        {"a watcher's ask counts for no one", kSetUp, {0, 2}, -1},
        {"asks before the pick", kBeforePick, {0, 1}, -1},
        {"asks during the betting", kDealt, {0, 1}, -1},
    };
    for (const Case& c : cases) {
        ZBTable table = c.start == kDealt ? dealt(0) : offered();
        if (c.start == kSetUp) table.pick(0, table.joker);
        for (size_t i = 0; i < c.askers.size(); ++i) {
            const bool due = !table.request(c.askers[i]).empty();
            EXPECT_EQ(due, int(i) == c.dueAt) << c.what << ", ask " << i;
        }
        if (c.start == kBeforePick) {
            // The pick sets up the match afresh: the asks are forgotten.
            table.pick(0, table.joker);
            EXPECT_FALSE(table.cardRequested[0] || table.cardRequested[1]) << c.what;
            EXPECT_TRUE(table.request(0).empty()) << c.what;
        }
        const bool dueNow = table.phase == Phase::kDealDue;
        EXPECT_EQ(dueNow, c.dueAt >= 0) << c.what;
        EXPECT_EQ(table.deal().size(), dueNow ? 1u : 0u) << c.what;
        if (dueNow) {
            EXPECT_EQ(table.phase, Phase::kBetting) << c.what;
            EXPECT_EQ(table.state, kGameStatePlaying) << c.what;
            EXPECT_EQ(table.currentPlayer(), 0) << c.what;
            EXPECT_TRUE(table.deal().empty()) << c.what << ": dealt twice";
        }
    }
}

TEST(TableTest, TheCallIsWhatLevelsTheBets) {
    struct Case {
        int32_t bet1, bet2, user, call;
    } cases[] = {
        {1, 1, 0, 0}, {1, 6, 0, 5}, {1, 6, 1, 0},
        {9, 2, 1, 7}, {0, 0, 1, 0}, {INT32_MIN, INT32_MAX, 0, INT32_MAX},
    };
    for (const Case& c : cases) {
        ZBGameInfo info;
        info.player1Bet = c.bet1;
        info.player2Bet = c.bet2;
        EXPECT_EQ(ZBTable::callAmount(info, c.user), c.call)
            << c.bet1 << "/" << c.bet2 << " for user " << c.user;
    }
}

TEST(TableTest, BetsAreTakenFromTheBettingPlayerWithinTheLimits) {
    struct Case {
        const char* what;
        std::vector<std::pair<int32_t, int32_t>> bets;  // (user, coin), in order
        std::vector<bool> taken;
        int32_t bet1, bet2, next;
        bool showdownDue;
    } cases[] = {
        {"an opening raise", {{0, 5}}, {true}, 6, 1, 1, false},
        {"raise and call", {{0, 5}, {1, 5}}, {true, true}, 6, 6, 0, true},
        {"raise, re-raise", {{0, 5}, {1, 8}}, {true, true}, 6, 9, 0, false},
        {"out of turn", {{1, 5}}, {false}, 1, 1, 0, false},
        {"a check at the opening", {{0, 0}}, {false}, 1, 1, 0, false},
        {"negative", {{0, -5}}, {false}, 1, 1, 0, false},
        {"above the chips held", {{0, 50}}, {false}, 1, 1, 0, false},
        {"all in", {{0, 49}}, {true}, 50, 1, 1, false},
        {"short of the call", {{0, 5}, {1, 2}}, {true, false}, 6, 1, 1, false},
        {"a watcher", {{2, 1}}, {false}, 1, 1, 0, false},
        {"nothing after the bets level",
         {{0, 2}, {1, 2}, {0, 3}},
         {true, true, false},
         3,
         3,
         0,
         true},
    };
    for (const Case& c : cases) {
        ZBTable table = dealt(0);
        for (size_t i = 0; i < c.bets.size(); ++i) {
            const auto [user, coin] = c.bets[i];
            const ZBGameInfo before = table.gameInfo;
            EXPECT_EQ(table.canBet(user, coin), c.taken[i]) << c.what << ", bet " << i;
            const ZBTable::Events events = table.bet(user, coin);
            EXPECT_EQ(!events.empty(), c.taken[i]) << c.what << ", bet " << i;
            if (!c.taken[i]) {
                EXPECT_EQ(table.gameInfo.chipOf(user), before.chipOf(user)) << c.what;
                continue;
            }
            EXPECT_EQ(events[0].kind, Event::kTurn) << c.what;
            EXPECT_EQ(events[0].user, user) << c.what;
            EXPECT_EQ(events[0].value, coin) << c.what;
            EXPECT_EQ(table.gameInfo.chipOf(user), before.chipOf(user) - coin) << c.what;
        }
        EXPECT_EQ(table.gameInfo.player1Bet, c.bet1) << c.what;
        EXPECT_EQ(table.gameInfo.player2Bet, c.bet2) << c.what;
        EXPECT_EQ(table.gameInfo.bettingPlayer, c.next) << c.what;
        EXPECT_EQ(table.phase == Phase::kShowdownDue, c.showdownDue) << c.what;
        EXPECT_EQ(table.gameInfo.action, c.showdownDue ? kActionBetsLevel : kActionBetsUnequal)
            << c.what;
        EXPECT_EQ(table.currentPlayer(), c.showdownDue ? kNoUser : c.next) << c.what;
        EXPECT_EQ(chipsOnTable(table.gameInfo), 100) << c.what;
    }
}

TEST(TableTest, TheLevellingBetSaysTheShowdownIsDueWithItsChips) {
    ZBTable table = dealt(1);
    table.bet(1, 4);
    const ZBTable::Events events = table.bet(0, 4);
    ASSERT_EQ(kindsOf(events), (std::vector<Event::Kind>{Event::kTurn, Event::kShowdownDue}));
    EXPECT_EQ(events[1].value, 4);
    EXPECT_FALSE(table.canFold(1)) << "betting is over";
    EXPECT_TRUE(table.fold(1).empty());
}

TEST(TableTest, AFoldIsSettledWithTheAceAndJokerRules) {
    struct Case {
        const char* what;
        int32_t folder, folderCard, otherCard, folderChips;
        int32_t folderAfter, otherAfter, winner, penalty;
    } cases[] = {
        {"ace: 10 chips penalty", 0, kAceOfHearts, kSevenOfClubs, 49, 39, 61, 1, 10},
        {"ace with 4 chips: all of them", 1, kAceOfHearts, kSevenOfClubs, 4, 0, 100, 0, 4},
        {"ace with nothing in hand: no penalty", 0, kAceOfClubs, kSevenOfClubs, 0, 0, 100, 1, 0},
        {"red joker: the folder wins", 0, 1, kSevenOfClubs, 49, 51, 49, 0, 0},
        {"black joker: the folder wins", 1, 0, kAceOfClubs, 49, 51, 49, 1, 0},
        {"plain card: the opponent wins", 0, kSevenOfClubs, kAceOfClubs, 49, 49, 51, 1, 0},
        {"the opponent's ace costs nothing", 1, kSevenOfClubs, kAceOfClubs, 49, 49, 51, 0, 0},
    };
    for (const Case& c : cases) {
        const int32_t otherChips = 98 - c.folderChips;
        ZBTable table =
            dealt(c.folder, {c.folderCard, c.otherCard}, c.folder == 0 ? c.folderChips : otherChips,
                  c.folder == 0 ? otherChips : c.folderChips);
        const ZBTable::FoldOutcome outcome = ZBTable::foldOutcome(table.gameInfo, c.folder);
        EXPECT_EQ(outcome.winner, c.winner) << c.what;
        EXPECT_EQ(outcome.penalty, c.penalty) << c.what;
        const ZBTable::Events events = table.fold(c.folder);
        ASSERT_EQ(kindsOf(events), std::vector<Event::Kind>{Event::kMatchResult}) << c.what;
        EXPECT_EQ(events[0].winner, c.winner) << c.what;
        EXPECT_EQ(events[0].folder, c.folder) << c.what;
        EXPECT_EQ(events[0].penalty, c.penalty) << c.what;
        const ZBGameInfo& info = table.gameInfo;
        EXPECT_EQ(info.chipOf(c.folder), c.folderAfter) << c.what;
        EXPECT_EQ(info.chipOf(1 - c.folder), c.otherAfter) << c.what;
        EXPECT_EQ(info.player1Bet + info.player2Bet + info.carriedChip, 0) << c.what;
        EXPECT_EQ(info.cardOf(c.folder), c.folderCard) << c.what;  // both cards stay shown
        EXPECT_EQ(info.action, kActionFold) << c.what;
        EXPECT_EQ(table.state, kGameStateMatchResult) << c.what;
        EXPECT_EQ(table.phase, Phase::kMatchOver) << c.what;
        EXPECT_EQ(table.firstPlayer, c.winner) << c.what;
        EXPECT_TRUE(table.fold(c.folder).empty()) << c.what << ": settled twice";
    }
}

TEST(TableTest, AShowdownGoesToTheHigherRankAndADrawCarriesThePot) {
    struct Case {
        const char* what;
        int32_t first, card1, card2;  // the cards of user 0 and user 1
        int32_t winner, chip1, chip2, carried;
    } cases[] = {
        {"ace over five", 0, kAceOfClubs, kFiveOfClubs, 0, 54, 46, 0},
        {"five under ace", 1, kFiveOfClubs, kAceOfHearts, 1, 46, 54, 0},
        {"two beats a joker", 0, 1, kTwoOfClubs, 1, 46, 54, 0},
        {"kings of two suits draw", 1, kKingOfClubs, kKingOfSpades, kNoUser, 46, 46, 8},
        {"the two jokers draw", 0, 0, 1, kNoUser, 46, 46, 8},
        {"two aces draw", 0, kAceOfClubs, kAceOfHearts, kNoUser, 46, 46, 8},
    };
    for (const Case& c : cases) {
        // The first player gets the even position.
        const std::vector<int32_t> top = c.first == 0 ? std::vector<int32_t>{c.card1, c.card2}
                                                      : std::vector<int32_t>{c.card2, c.card1};
        ZBTable table = dealt(c.first, top);
        ASSERT_EQ(table.gameInfo.player1Card, c.card1) << c.what;
        table.bet(c.first, 3);
        table.bet(1 - c.first, 3);
        EXPECT_EQ(ZBTable::showdownWinner(table.gameInfo), c.winner) << c.what;
        const ZBTable::Events events = table.showdown();
        ASSERT_EQ(kindsOf(events), std::vector<Event::Kind>{Event::kMatchResult}) << c.what;
        EXPECT_EQ(events[0].winner, c.winner) << c.what;
        EXPECT_EQ(events[0].folder, kNoUser) << c.what;
        EXPECT_EQ(events[0].penalty, 0) << c.what;
        EXPECT_EQ(table.gameInfo.player1Chip, c.chip1) << c.what;
        EXPECT_EQ(table.gameInfo.player2Chip, c.chip2) << c.what;
        EXPECT_EQ(table.gameInfo.carriedChip, c.carried) << c.what;
        EXPECT_EQ(table.gameInfo.player1Bet + table.gameInfo.player2Bet, 0) << c.what;
        EXPECT_EQ(table.gameInfo.action, kActionShowdown) << c.what;
        EXPECT_EQ(table.firstPlayer, c.winner == kNoUser ? c.first : c.winner) << c.what;
        EXPECT_TRUE(table.showdown().empty()) << c.what << ": settled twice";
    }
}

TEST(TableTest, TheNextMatchPaysAntesOrPlaysForTheCarriedPotOrEndsTheGame) {
    struct Case {
        const char* what;
        int32_t chip1, chip2, carried;  // after the match result
        bool over;
        int32_t winner, bet;  // the game's winner, or each player's stake
    } cases[] = {
        {"both hold chips: antes of 1", 60, 40, 0, false, kNoUser, 1},
        {"a carried pot: no antes", 45, 45, 10, false, kNoUser, 0},
        {"user 0 empty-handed: user 1 wins", 0, 100, 0, true, 1, 0},
        {"user 1 empty-handed: user 0 wins", 100, 0, 0, true, 0, 0},
        {"empty-handed under a carried pot: played on", 0, 90, 10, false, kNoUser, 0},
    };
    for (const Case& c : cases) {
        ZBTable table = dealt(0, {kSevenOfClubs, kFiveOfClubs});
        table.fold(0);  // user 1 wins and bets first next
        table.gameInfo.player1Chip = c.chip1;
        table.gameInfo.player2Chip = c.chip2;
        table.gameInfo.carriedChip = c.carried;
        table.cardRequested[0] = table.cardRequested[1] = true;
        Script script;
        const ZBTable::Events events = table.nextMatch(script.source());
        EXPECT_EQ(script.drawn, 0u) << c.what;
        EXPECT_EQ(table.pairIndex, 1) << c.what;
        EXPECT_FALSE(table.cardRequested[0] || table.cardRequested[1]) << c.what;
        ASSERT_EQ(events.size(), 1u) << c.what;
        if (c.over) {
            EXPECT_EQ(events[0].kind, Event::kGameOver) << c.what;
            EXPECT_EQ(events[0].winner, c.winner) << c.what;
            EXPECT_EQ(table.state, kGameStateFinish) << c.what;
            EXPECT_EQ(table.phase, Phase::kGameOver) << c.what;
            EXPECT_TRUE(table.request(0).empty() && table.request(1).empty()) << c.what;
            EXPECT_TRUE(table.deal().empty()) << c.what;
            continue;
        }
        EXPECT_EQ(events[0].kind, Event::kNextMatch) << c.what;
        EXPECT_EQ(table.phase, Phase::kAwaitingDeal) << c.what;
        EXPECT_EQ(table.gameInfo.player1Bet, c.bet) << c.what;
        EXPECT_EQ(table.gameInfo.player2Bet, c.bet) << c.what;
        EXPECT_EQ(table.gameInfo.player1Chip, c.chip1 - c.bet) << c.what;
        EXPECT_EQ(table.gameInfo.bettingPlayer, 1) << c.what;
        EXPECT_EQ(table.gameInfo.player2Card, table.cardStack[2]) << c.what;  // pair 1, even
        EXPECT_EQ(table.gameInfo.player1Card, table.cardStack[3]) << c.what;
        EXPECT_EQ(table.cardsLeft(), 50) << c.what;
    }
}

TEST(TableTest, TheTwentySeventhMatchEmptiesTheStackAndANewOneIsShuffled) {
    ZBTable table = offered();
    table.pairIndex = 26;
    table.cardStack[52] = kSevenOfClubs;
    table.cardStack[53] = kFiveOfClubs;
    table.pick(0, table.joker);
    EXPECT_EQ(table.cardsLeft(), 0);
    EXPECT_EQ(table.gameInfo.player1Card, kSevenOfClubs);
    table.request(0);
    table.request(1);
    table.deal();
    table.fold(0);
    Script script{{0, 53}};
    table.nextMatch(script.source());
    EXPECT_EQ(script.drawn, size_t(2 * ZBTable::kShuffleSwaps));
    EXPECT_EQ(table.pairIndex, 0);
    EXPECT_EQ(table.cardsLeft(), 52);
    EXPECT_EQ(table.gameInfo.player2Card, 53);  // user 1 won: the new stack's position 0
    EXPECT_EQ(table.gameInfo.player1Card, 1);
}

// Whole games of random legal moves: whatever is played, the chips stay whole
// and never go below zero, and every game ends.
TEST(TableTest, RandomLegalGamesKeepTheChipsWholeAndEnd) {
    std::mt19937 generator(11);
    const ZBTable::Random random = [&generator] { return long(generator() >> 1); };
    for (int game = 0; game < 200; ++game) {
        ZBTable table;
        table.shuffle(random);
        table.offer(random);
        table.pick(int32_t(generator() % 2), int32_t(generator() % 2));
        int steps = 0;
        while (table.phase != Phase::kGameOver && ++steps < 100000) {
            switch (table.phase) {
                case Phase::kAwaitingDeal:
                    table.request(int32_t(generator() % 2));
                    break;
                case Phase::kDealDue:
                    table.deal();
                    break;
                case Phase::kBetting: {
                    const int32_t user = table.currentPlayer();
                    const int32_t low = table.minBet(user), high = table.maxBet(user);
                    ASSERT_LE(low, high);
                    if (generator() % 8 == 0) {
                        ASSERT_FALSE(table.fold(user).empty());
                    } else {
                        const int32_t coin = low + int32_t(generator() % (high - low + 1));
                        ASSERT_FALSE(table.bet(user, coin).empty()) << coin;
                    }
                    break;
                }
                case Phase::kShowdownDue:
                    table.showdown();
                    break;
                case Phase::kMatchOver:
                    table.nextMatch(random);
                    break;
                default:
                    FAIL() << "stuck in phase " << int(table.phase);
            }
            const ZBGameInfo& info = table.gameInfo;
            ASSERT_EQ(chipsOnTable(info), 100) << "game " << game << ", step " << steps;
            for (int32_t part : {info.player1Chip, info.player2Chip, info.player1Bet,
                                 info.player2Bet, info.carriedChip})
                ASSERT_GE(part, 0) << "game " << game << ", step " << steps;
        }
        EXPECT_EQ(table.phase, Phase::kGameOver) << "game " << game;
    }
}
