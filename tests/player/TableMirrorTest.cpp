// The client's mirror of the table: what a message changes, what it refuses
// from another device's server, and what the table answers afterwards.
#include <gtest/gtest.h>

#include <string>

#include "PlayerTestSupport.h"
#include "player/ZBTableMirror.h"

using zbtest::dealMessage;
using zbtest::serverMessage;
using zbtest::snapshot;

namespace {
using Source = ZBTableMirror::Source;

// Reads and applies one text; returns the update it made.
ZBTableMirror::Update take(ZBTableMirror& mirror, std::string text) {
    ZBServerMessage message;
    ZBTableMirror::Update update;
    EXPECT_TRUE(message.read(text) && mirror.decode(message, update)) << text;
    mirror.apply(update);
    return update;
}

// A mirror seated at myIndex that has been dealt info, the opponent
// showing opponentCard.
ZBTableMirror dealt(int myIndex, int32_t opponentCard, const ZBGameInfo& info,
                    Source source = Source::kChecked) {
    ZBTableMirror mirror(-1, source);
    take(mirror, serverMessage(kServerCodeUserIndex, {{"user_index", myIndex}}));
    take(mirror, dealMessage(myIndex, opponentCard, info));
    return mirror;
}

std::string turn(int bettor, int coin, const ZBGameInfo& after) {
    return serverMessage(kServerCodeTurn, {{"bet_coin", coin},
                                           {"bet_player", bettor},
                                           {"player1_chip", after.player1Chip},
                                           {"player2_chip", after.player2Chip},
                                           {"player1_bet", after.player1Bet},
                                           {"player2_bet", after.player2Bet},
                                           {"betting_player", after.bettingPlayer},
                                           {"action", after.action},
                                           {"carried_chip", after.carriedChip},
                                           {"state", kGameStatePlaying}});
}

// The snapshot of a bet that levelled the bets.
ZBGameInfo levelled(ZBGameInfo info) {
    info.action = kActionBetsLevel;
    return info;
}

TEST(TableMirrorTest, DecodingChangesNothingUntilTheUpdateIsApplied) {
    ZBTableMirror mirror = dealt(0, 20, snapshot(49, 49, 1, 1));
    ZBServerMessage message;
    std::string text = turn(0, 4, snapshot(45, 49, 5, 1, 0, 1));
    ASSERT_TRUE(message.read(text));
    ZBTableMirror::Update update;
    ASSERT_TRUE(mirror.decode(message, update));
    EXPECT_EQ(update.info.player1Bet, 5);
    EXPECT_EQ(mirror.myBet(), 1) << "the table as it was while the message is looked at";
    EXPECT_EQ(mirror.getMinBetCoin(), 1);
    mirror.apply(update);
    EXPECT_EQ(mirror.myBet(), 5);
    EXPECT_EQ(mirror.theirBet(), 1);
}

TEST(TableMirrorTest, AnswersTheBetsOfEitherSide) {
    struct Case {
        const char* situation;
        ZBGameInfo info;
        int seat, call, min, max, pot;
    };
    const Case cases[] = {
        {"the opening: antes level, the call is 1 all the same", snapshot(49, 49, 1, 1), 0, 0, 1,
         49, 2},
        {"behind by 4", snapshot(45, 49, 5, 1), 1, 4, 4, 45 + 4, 6},
        {"ahead by 4: nothing to call, the least bet is still the gap", snapshot(45, 49, 5, 1), 0,
         0, 4, 45, 6},
        {"a carried pot without antes", snapshot(46, 46, 0, 0, 8), 1, 0, 1, 46, 8},
        {"the call is more than he holds", snapshot(3, 20, 1, 20), 0, 19, 3, 3, 21},
    };
    for (const Case& c : cases) {
        const ZBTableMirror mirror = dealt(c.seat, 20, c.info);
        EXPECT_EQ(mirror.callAmountOf(c.seat), c.call) << c.situation;
        EXPECT_EQ(mirror.myCallAmount(), c.call) << c.situation;
        EXPECT_EQ(mirror.getMinBetCoin(), c.min) << c.situation;
        EXPECT_EQ(mirror.getMaxBetCoin(), c.max) << c.situation;
        EXPECT_EQ(mirror.getPot(), c.pot) << c.situation;
        EXPECT_EQ(mirror.myChips(), c.info.chipOf(c.seat)) << c.situation;
        EXPECT_EQ(mirror.theirChips(), c.info.chipOf(1 - c.seat)) << c.situation;
    }
}

TEST(TableMirrorTest, KnowsWhoseTurnItIsAndWhichBetsAreOpen) {
    struct Step {
        const char* situation;
        std::string text;
        bool myTurn, theirTurn;
        int32_t leastBet, mostBet;  // mine, where it is my turn
    };
    const Step steps[] = {
        {"dealt, I bet first", dealMessage(0, 20, snapshot(49, 49, 1, 1, 0, 0)), true, false, 1,
         49},
        {"I raised by 3", turn(0, 4, snapshot(45, 49, 5, 1, 0, 1)), false, true, 0, 0},
        {"they called: the showdown is due", turn(1, 4, levelled(snapshot(45, 45, 5, 5, 0, 0))),
         false, false, 0, 0},
    };
    ZBTableMirror mirror;
    take(mirror, serverMessage(kServerCodeUserIndex, {{"user_index", 0}}));
    EXPECT_FALSE(mirror.isMyTurn()) << "nothing dealt";
    for (const Step& s : steps) {
        take(mirror, s.text);
        EXPECT_EQ(mirror.isMyTurn(), s.myTurn) << s.situation;
        EXPECT_EQ(mirror.isTurnOf(1), s.theirTurn) << s.situation;
        if (!s.myTurn) continue;
        EXPECT_TRUE(mirror.canBet(0, s.leastBet)) << s.situation;
        EXPECT_TRUE(mirror.canBet(0, s.mostBet)) << s.situation;
        EXPECT_FALSE(mirror.canBet(0, s.leastBet - 1)) << s.situation;
        EXPECT_FALSE(mirror.canBet(0, s.mostBet + 1)) << s.situation;
    }
}

TEST(TableMirrorTest, TellsWhatAFoldCosts) {
    struct Case {
        const char* situation;
        int32_t folderCard;
        ZBGameInfo before;           // user 0 folds from here
        int32_t winner, chipsAfter;  // user 0's after the settlement
        bool aceFold;
        int32_t penalty;
    };
    const Case cases[] = {
        {"an ace with plenty of chips: 10", 14, snapshot(30, 66, 2, 2), 1, 20, true, 10},
        {"an ace with 6 chips: all of them", 27, snapshot(6, 90, 2, 2), 1, 0, true, 6},
        {"a king: the bet only", 13, snapshot(30, 66, 2, 2), 1, 30, false, 0},
        {"a joker wins the match for the folder", 0, snapshot(30, 66, 2, 2), 0, 34, false, 0},
    };
    for (const Case& c : cases) {
        ZBTableMirror mirror = dealt(1, c.folderCard, c.before);
        EXPECT_EQ(mirror.foldPenaltyOf(0), c.penalty) << c.situation << ": before the fold";
        const int32_t pot = c.before.player1Bet + c.before.player2Bet;
        const int32_t theirs = 100 - c.chipsAfter;
        const ZBTableMirror::Update update =
            take(mirror, serverMessage(kServerCodeMatchResult, {{"win_user", c.winner},
                                                                {"fold_user", 0},
                                                                {"player1", c.folderCard},
                                                                {"player2", 5},
                                                                {"player1_chip", c.chipsAfter},
                                                                {"player2_chip", theirs},
                                                                {"player1_bet", 0},
                                                                {"player2_bet", 0},
                                                                {"action", kActionFold},
                                                                {"carried_chip", 0},
                                                                {"state", 3}}));
        ASSERT_EQ(update.fault, nullptr) << c.situation << " (pot " << pot << ")";
        EXPECT_EQ(update.aceFold, c.aceFold) << c.situation;
        EXPECT_EQ(update.penalty, c.penalty) << c.situation;
        EXPECT_EQ(mirror.getLastMatch().penalty, c.penalty) << c.situation;
        EXPECT_EQ(mirror.getLastMatch().winner, c.winner) << c.situation;
        EXPECT_EQ(mirror.getSeats().firstPlayer, c.winner) << c.situation;
    }
}

TEST(TableMirrorTest, RefusesFromAnotherDeviceWhatItTakesFromItsOwnServer) {
    struct Case {
        const char* situation;
        std::string text;
    };
    const ZBGameInfo opening = snapshot(49, 49, 1, 1);
    const Case cases[] = {
        {"more chips than the game holds", dealMessage(0, 20, snapshot(60, 49, 1, 1))},
        {"a negative chip count", turn(1, 1, snapshot(49, -1, 1, 2, 0, 0))},
        {"a bet beyond the bettor's chips", turn(1, 60, snapshot(49, 0, 1, 49, 0, 0))},
        {"a bet he did not make", turn(1, 3, opening)},
        {"a bettor who is nobody", turn(2, 0, opening)},
        {"a state the game does not know", serverMessage(kServerCodeFinish, {{"state", 9}})},
        {"a seat the game does not have", serverMessage(kServerCodeUserIndex, {{"user_index", 3}})},
        {"a joker behind a third card", serverMessage(kServerCodeChooseFirst, {{"joker", 2}})},
        {"a card beyond the deck",
         serverMessage(kServerCodeMatchResult, {{"player1", 54}, {"state", 3}})},
    };
    for (const Case& c : cases) {
        for (Source source : {Source::kChecked, Source::kTrusted}) {
            ZBTableMirror mirror = dealt(0, 20, opening, source);
            ZBServerMessage message;
            std::string text = c.text;
            ZBTableMirror::Update update;
            ASSERT_TRUE(message.read(text) && mirror.decode(message, update)) << c.situation;
            const bool checked = source == Source::kChecked;
            EXPECT_EQ(update.fault != nullptr, checked) << c.situation;
            const ZBGameInfo before = mirror.getGameInfo();
            mirror.apply(update);
            if (checked) {
                EXPECT_EQ(mirror.getGameInfo().player1Chip, before.player1Chip) << c.situation;
                EXPECT_EQ(mirror.getGameInfo().player2Bet, before.player2Bet) << c.situation;
                EXPECT_EQ(mirror.getMyIndex(), 0) << c.situation;
            }
        }
    }
}

TEST(TableMirrorTest, CountsTheCardsTheTableShows) {
    ZBTableMirror mirror = dealt(0, 20, snapshot(49, 49, 1, 1));
    const ZBCardCount& count = mirror.getCardCount();
    EXPECT_EQ(count.unseenTotal(), 53) << "the opponent's card is seen at the deal";
    EXPECT_FALSE(count.isUnseen(20));
    take(mirror, dealMessage(0, 20, snapshot(49, 49, 1, 1)));
    EXPECT_EQ(count.unseenTotal(), 53) << "a deal sent twice counts once";
    take(mirror, serverMessage(kServerCodeMatchResult, {{"win_user", 1},
                                                        {"fold_user", 2},
                                                        {"player1", 7},
                                                        {"player2", 20},
                                                        {"action", kActionShowdown},
                                                        {"state", 3}}));
    EXPECT_EQ(count.unseenTotal(), 52);
    EXPECT_FALSE(count.isUnseen(7));
    EXPECT_EQ(mirror.getGameInfo().player1Card, 7) << "both cards are shown now";
    ZBGameInfo next = snapshot(49, 49, 1, 1);
    next.stackCard = 50;
    take(mirror, dealMessage(0, 9, next));
    EXPECT_EQ(count.unseenTotal(), 51);
    // A stack count that rises: the server has shuffled a new stack.
    next.stackCard = 52;
    take(mirror, dealMessage(0, 9, next));
    EXPECT_EQ(count.unseenTotal(), 53);
    EXPECT_FALSE(count.isUnseen(9));
    EXPECT_TRUE(count.isUnseen(7));
    EXPECT_EQ(mirror.getGameInfo().player1Card, -1) << "the player's own card stays hidden";
}
}  // namespace
