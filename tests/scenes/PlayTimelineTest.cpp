// The play table's timelines: choose-first, coins, the deal, the stack and
// the end of a match, each timed on the headless clock.
#include <cmath>
#include <string>
#include <vector>

#include "PlayTableTest.h"

namespace {

using engine::Vec2;
using zbtest::commandParam;
using zbtest::kFrame;
using zbtest::snapshot;

constexpr double kOneFrame = 1.0 / 60 + 1e-6;

class PlayTimelineTest : public zbtest::PlayTableTest {
  protected:
    int visibleStackPictures() const {
        int shown = 0;
        for (int tag = 4; tag <= 16; ++tag) {
            engine::Node* card = layer->getChildByTag(tag);
            if (card && card->isVisible()) ++shown;
        }
        return shown;
    }
    // For each condition, the first time from now at which it held after a
    // frame, or -1; runs the given seconds.
    std::vector<double> firstTimes(const std::vector<std::function<bool()>>& conditions,
                                   double seconds) {
        std::vector<double> times(conditions.size(), -1);
        const double start = now();
        while (now() - start < seconds) {
            frame();
            for (size_t i = 0; i < conditions.size(); ++i)
                if (times[i] < 0 && conditions[i]()) times[i] = now() - start;
        }
        return times;
    }
};

TEST_F(PlayTimelineTest, ChooseFirstResultRevealsRemovesAndLaysOutTheStack) {
    struct Case {
        const char* name;
        bool iPick;
        int selected;
    };
    const Case cases[] = {{"opponent picks left", false, 0},
                          {"opponent picks right", false, 1},
                          {"player picks right", true, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (&c != cases) restart();
        offer(0);
        auto* picked = dynamic_cast<ZBCard*>(layer->getChildByTag(c.selected));
        auto* other = dynamic_cast<ZBCard*>(layer->getChildByTag(1 - c.selected));
        if (c.iPick) tap(Vec2(c.selected == 0 ? 340 : 740, 960));
        chooseResult(c.iPick ? kMe : kThem, c.selected, kMe);
        EXPECT_TRUE(picked->isFaceUp());
        EXPECT_FALSE(other->isFaceUp());
        EXPECT_FALSE(picked->isTouchable() || other->isTouchable());

        // The two pointers: each player's from his own side of the table.
        std::vector<engine::Sprite*> pointers;
        for (engine::Node* child : layer->getChildren()) {
            auto* sprite = dynamic_cast<engine::Sprite*>(child);
            if (sprite && shows(sprite, "triangle.png")) pointers.push_back(sprite);
        }
        ASSERT_EQ(pointers.size(), 2u);
        engine::Sprite *a = pointers[0], *b = pointers[1];
        const float pickedX = c.selected == 0 ? 340 : 740, otherX = 1080 - pickedX;
        EXPECT_EQ(a->getPosition(), Vec2(pickedX, c.iPick ? 660 : 1260));
        EXPECT_EQ(a->getRotation(), c.iPick ? -90 : 90);
        EXPECT_EQ(b->getPosition(), Vec2(otherX, c.iPick ? 1260 : 660));
        EXPECT_EQ(b->getRotation(), c.iPick ? 90 : -90);

        const double revealed = secondsUntil([&] { return other->isFaceUp(); });
        EXPECT_NEAR(revealed, 0.3, kOneFrame);
        picked->retain();
        const double fading = secondsUntil([&] { return picked->getSprite()->getOpacity() < 255; });
        EXPECT_NEAR(revealed + fading, 2.3, kOneFrame);
        const double gone = secondsUntil([&] { return !picked->getParent(); });
        EXPECT_NEAR(gone, 0.3, kOneFrame);
        picked->release();
        EXPECT_EQ(layer->getChildByTag(0), nullptr);
        EXPECT_EQ(layer->getChildByTag(1), nullptr);
        EXPECT_EQ(layer->getChildByTag(4), nullptr);
        const double start = now();
        const double table = secondsUntil([&] { return layer->getChildByTag(4); });
        EXPECT_NEAR(revealed + fading + gone + table, 2.8, 2 * kOneFrame);
        EXPECT_EQ(visibleStackPictures(), 13);
        const auto requests = remote->named("r_c");
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_NEAR(requests[0].time, start + table, 1e-9);
    }
}

TEST_F(PlayTimelineTest, StackPicturesCountCardsAndNewCardsFollowOnlyAnEmptyStack) {
    toTable(kMe);
    struct Step {
        int count, pictures;
        bool banner;
    };
    const Step steps[] = {{52, 13, false}, {50, 13, false}, {48, 12, false}, {2, 1, false},
                          {0, 0, false},   {52, 13, true},  {50, 13, false}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.count);
        layer->showCardStack(s.count);
        EXPECT_EQ(visibleStackPictures(), s.pictures);
        EXPECT_EQ(labelsShowing("New cards"), s.banner ? 1 : 0);
        const int k = (s.count + 3) / 4;
        EXPECT_EQ(layer->getCardStackPosition(s.count), Vec2(1080 - 3 * k, 940 + 4 * k));
        advance(2.0);  // the banner crosses and leaves
        EXPECT_EQ(labelsShowing("New cards"), 0);
    }
}

TEST_F(PlayTimelineTest, BetCoinsLeaveOneByOneAndTheCommandFollowsTheLast) {
    struct Case {
        const char* name;
        bool mine;
        int coins;
    };
    const Case cases[] = {{"my bet of 7", true, 7},
                          {"my check", true, 0},
                          {"opponent's bet of 5", false, 5},
                          {"opponent's check", false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (&c != cases) restart();
        toTable(kThem);
        // A check by the player needs a 0 range: he has no chips left.
        ZBGameInfo info = snapshot(49, c.mine && c.coins == 0 ? 0 : 49, 1, 1, 0, kThem);
        deal(info);
        advance(1.5);
        if (c.mine) {
            info.player1Chip -= 5;
            info.player1Bet += 5;
            info.bettingPlayer = kMe;
            turn(info, kThem, 5);
            advance(1);
            ASSERT_TRUE(layer->getBetButton()->isVisible());
            tapBet();
            for (int i = 5; i < c.coins; ++i) tapStepUp();
            ASSERT_EQ(layer->getBetLayer()->getAmountLabel()->getString(), std::to_string(c.coins));
        }
        const auto pile = [&] { return c.mine ? layer->getMyCoin() : layer->getFriendCoin(); };
        const auto bet = [&] { return c.mine ? layer->getMyBetCoin() : layer->getFriendBetCoin(); };
        const int pileBefore = pile(), betBefore = bet();
        const size_t betsBefore = remote->named("bet").size();
        const double start = now();
        if (c.mine) {
            tapOk();
            EXPECT_FALSE(layer->getBetButton()->isVisible() || layer->getFoldButton()->isVisible());
        } else {
            info.player1Chip -= c.coins;
            info.player1Bet += c.coins;
            info.bettingPlayer = kMe;
            turn(info, kThem, c.coins);
            EXPECT_TRUE(layer->getBetButton()->isVisible());
        }
        std::vector<double> left, landed;
        for (int a = pileBefore, b = betBefore; now() - start < 1.5;) {
            frame();
            for (; a > pile(); --a) left.push_back(now() - start);
            for (; b < bet(); ++b) landed.push_back(now() - start);
        }
        ASSERT_EQ(left.size(), size_t(c.coins));
        ASSERT_EQ(landed.size(), size_t(c.coins));
        // A step runs in the frame that ends on or after its time.
        for (int k = 0; k < c.coins; ++k) {
            EXPECT_NEAR(left[k], k * 0.05 + kFrame / 2, kFrame / 2 + 1e-6) << k;
            EXPECT_NEAR(landed[k] - left[k], 0.2, kOneFrame) << k;
        }
        const auto bets = remote->named("bet");
        if (!c.mine) {
            EXPECT_EQ(bets.size(), betsBefore);
            continue;
        }
        ASSERT_EQ(bets.size(), betsBefore + 1);
        EXPECT_EQ(commandParam(bets.back().text, "action"), kBettingBet);
        EXPECT_EQ(commandParam(bets.back().text, "coin"), c.coins);
        EXPECT_NEAR(bets.back().time - start, c.coins * 0.05 + 0.5, kOneFrame);
    }
}

TEST_F(PlayTimelineTest, DealComesAfterTheAntesWithTheFirstBettorsCardOnTop) {
    struct Case {
        const char* name;
        int first;
        ZBGameInfo info;
        bool antes, buttons, checks;
    };
    const Case cases[] = {
        {"player first", kMe, snapshot(49, 49, 1, 1, 0, kMe), true, true, false},
        {"opponent first", kThem, snapshot(49, 49, 1, 1, 0, kThem), true, false, false},
        // Carried pot, no antes; with no chips the player's only bet is 0.
        {"player first without chips", kMe, snapshot(20, 0, 0, 0, 6, kMe), false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (&c != cases) restart();
        toTable(c.first);
        const double start = now();
        deal(c.info, kCardDiamonds2);
        const double dealt = secondsUntil([&] { return layer->getMyCard(); });
        EXPECT_NEAR(dealt, 1.0, kOneFrame);
        EXPECT_EQ(layer->getMyCoin(), c.antes ? 49 : 50);
        EXPECT_EQ(layer->getFriendCoin(), c.antes ? 49 : 50);
        EXPECT_EQ(layer->getMyBetCoin(), c.antes ? 1 : 0);
        EXPECT_EQ(layer->getFriendBetCoin(), c.antes ? 1 : 0);
        ZBCard* mine = layer->getMyCard();
        ZBCard* theirs = layer->getFriendCard();
        EXPECT_EQ(mine->getType(), kCardBack);
        EXPECT_EQ(theirs->getType(), kCardDiamonds2);
        EXPECT_EQ(mine->getLocalZOrder(), 10);
        EXPECT_EQ(theirs->getLocalZOrder(), 10);
        const bool meFirst = c.first == kMe;
        // The first bettor's card comes off the top of the stack (52 cards).
        const Vec2 top = layer->getCardStackPosition(54), below = layer->getCardStackPosition(53);
        EXPECT_EQ(mine->getPosition(), meFirst ? top : below);
        EXPECT_EQ(theirs->getPosition(), meFirst ? below : top);
        // No bet before the cards are down (see the landing test below).
        EXPECT_FALSE(layer->getBetButton()->isVisible() || layer->getFoldButton()->isVisible());
        const auto checks = remote->named("bet");
        ASSERT_EQ(checks.size(), c.checks ? 1u : 0u);
        if (c.checks) {
            EXPECT_EQ(commandParam(checks[0].text, "coin"), 0);
            EXPECT_NEAR(checks[0].time - start, 1.0, kOneFrame);
        }

        const auto times = firstTimes({[&] { return mine->getPosition() == Vec2(540, 300); },
                                       [&] { return theirs->getPosition() == Vec2(540, 1620); },
                                       [&] { return theirs->isFaceUp(); },
                                       [&] { return layer->getBetButton()->isVisible(); }},
                                      1.0);
        EXPECT_NEAR(times[0], meFirst ? 0.1 : 0.3, kOneFrame);
        EXPECT_NEAR(times[1], meFirst ? 0.3 : 0.1, kOneFrame);
        EXPECT_NEAR(times[2], meFirst ? 0.5 : 0.3, kOneFrame);
        // The buttons, once the opponent's card has finished turning over.
        EXPECT_NEAR(times[3], c.buttons ? 0.7 : -1, kOneFrame);
        EXPECT_EQ(layer->getFoldButton()->isVisible(), c.buttons);
        EXPECT_FALSE(mine->isFaceUp());
    }
}

// Fold and Bet come up only once both dealt cards are down and the
// opponent's has finished turning face up, also when the opponent's bet
// arrives while the cards are still moving; until then a tap on them does
// nothing.
TEST_F(PlayTimelineTest, NoBetBeforeTheDealHasLanded) {
    struct Case {
        const char* name;
        int first;
        double replyAfter;  // the opponent's bet, seconds into the deal; < 0: none
        double buttonsAt;
    };
    const Case cases[] = {
        {"player first", kMe, -1, 0.7},
        {"opponent's quick bet", kThem, 0.2, 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (&c != cases) restart();
        toTable(c.first);
        ZBGameInfo info = snapshot(49, 49, 1, 1, 0, c.first);
        deal(info);
        ASSERT_GE(secondsUntil([&] { return layer->getMyCard(); }), 0);
        const double start = now();
        bool replied = c.replyAfter < 0;
        while (!layer->getBetButton()->isVisible() && now() - start < 2) {
            tapBet();
            ASSERT_FALSE(layer->getBetLayer()->isVisible()) << now() - start;
            frame();
            if (!replied && now() - start + 1e-9 >= c.replyAfter) {
                replied = true;
                info.player1Chip -= 2;
                info.player1Bet += 2;
                info.bettingPlayer = kMe;
                turn(info, kThem, 2);
            }
        }
        EXPECT_NEAR(now() - start, c.buttonsAt, kOneFrame);
        EXPECT_TRUE(layer->getFoldButton()->isVisible());
        EXPECT_EQ(layer->getMyCard()->getPosition(), Vec2(540, 300));
        EXPECT_EQ(layer->getFriendCard()->getPosition(), Vec2(540, 1620));
        EXPECT_TRUE(layer->getFriendCard()->isFaceUp());
        EXPECT_FALSE(layer->getFriendCard()->isFlipping());
        tapBet();
        EXPECT_TRUE(layer->getBetLayer()->isVisible());
    }
}

// A link may hand over a deal and the texts that follow it in one frame:
// they act on the dealt table, as if they had come after the cards.
TEST_F(PlayTimelineTest, TextsInTheDealsFrameWaitForTheDeal) {
    struct Case {
        const char* name;
        bool fold;  // the opponent folds at once, else bets 2
    };
    const Case cases[] = {{"bet handing the turn over", false}, {"fold", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (&c != cases) restart();
        toTable(kThem);
        ZBGameInfo info = snapshot(49, 49, 1, 1, 0, kThem);
        deal(info);
        if (c.fold) {
            ZBGameInfo result = info;
            result.player1Card = kCardClubs2;
            result.player2Card = kCardSpades2;
            result.player1Chip = 49;
            result.player2Chip = 51;
            result.action = 1;
            matchResult(result, kMe, kThem);
            ASSERT_GT(secondsUntil([&] { return layer->getMyCard() != nullptr; }), 0);
            ASSERT_GT(secondsUntil([&] { return !layer->getMyCard(); }), 0);
            EXPECT_EQ(layer->getMyCoin(), 51);
            EXPECT_EQ(layer->getFriendCoin(), 49);
            EXPECT_EQ(layer->getTotalBetCoin(), 0);
            EXPECT_EQ(layer->getMyBetCoin() + layer->getFriendBetCoin(), 0);
        } else {
            info.player1Chip -= 2;
            info.player1Bet += 2;
            info.bettingPlayer = kMe;
            turn(info, kThem, 2);
            EXPECT_GT(secondsUntil([&] { return layer->getBetButton()->isVisible(); }, 5), 0);
            EXPECT_EQ(layer->getFriendBetCoin(), 3);
            EXPECT_EQ(layer->getFriendCoin(), 47);
        }
    }
}

// From the result to the cleared table: merge, reveal at 1 s, winner and
// pot coins at 2 s, the clear 2 s after the last pot coin has left (or at
// 2 s after a draw), with the counts then equal to the result's.
TEST_F(PlayTimelineTest, MatchEndsWithTheRevealTheTakeAndTheClear) {
    struct Case {
        const char* name;
        int first;
        bool called;  // both bet 5 more before the result
        int winner, folder;
        int myChips, friendChips, carried;
        double clearAt;
        const char* myState;
        const char* friendState;
    };
    const Case cases[] = {
        {"showdown won", kThem, true, kMe, kNoUser, 56, 44, 0, 2 + 12 * 0.05 + 2, "", ""},
        {"showdown drawn", kThem, true, kNoUser, kNoUser, 44, 44, 12, 2, "", ""},
        // The opponent folds an ace: 10 penalty coins follow the pot.
        {"ace folded", kThem, false, kMe, kThem, 61, 39, 0, 2 + 2 * 0.05 + 2, "", "Fold"},
        {"player folds", kMe, false, kThem, kMe, 49, 51, 0, 2 + 2 * 0.05 + 2, "Fold", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (&c != cases) restart();
        toTable(c.first);
        ZBGameInfo info = snapshot(49, 49, 1, 1, 0, c.first);
        deal(info);
        advance(1.5);
        if (c.called) {
            info.player1Chip -= 5;
            info.player1Bet += 5;
            info.bettingPlayer = kMe;
            turn(info, kThem, 5);
            advance(1);
            tapBet();  // the least bet is the call
            tapOk();
            advance(1);
        }
        if (c.folder == kMe) {
            tapFold();
            advance(0.2);
        }
        ZBGameInfo result = info;
        result.player1Card = c.folder == kThem ? kCardClubsAce : kCardClubs2;
        result.player2Card = c.winner == kNoUser ? kCardSpades2 : kCardHearts2 + 3;
        result.player1Chip = c.friendChips;
        result.player2Chip = c.myChips;
        result.carriedChip = c.carried;
        result.action = c.folder == kNoUser ? 2 : 1;
        const int pot = layer->getMyBetCoin() + layer->getFriendBetCoin();
        const size_t requests = remote->named("r_c").size();
        const double start = now();
        matchResult(result, c.winner, c.folder);
        EXPECT_EQ(layer->getTotalBetCoin(), pot);  // merged at once
        EXPECT_EQ(layer->getMyStateLabel()->getString(), c.myState);
        EXPECT_EQ(layer->getFriendStateLabel()->getString(), c.friendState);
        ZBCard* mine = layer->getMyCard();
        mine->retain();
        EXPECT_EQ(mine->getType(), result.player2Card);
        EXPECT_FALSE(mine->isFaceUp());

        int lowestPot = pot;
        const auto times = firstTimes({[&] { return mine->isFaceUp(); },
                                       [&] {
                                           return layer->getMyWinMark()->isVisible() ||
                                                  layer->getFriendWinMark()->isVisible();
                                       },
                                       [&] {
                                           lowestPot =
                                               std::min(lowestPot, layer->getTotalBetCoin());
                                           return !layer->getMyCard();
                                       }},
                                      6);
        EXPECT_NEAR(times[0], 1, kOneFrame);
        EXPECT_NEAR(times[1], c.winner == kNoUser ? -1 : 2, kOneFrame);
        EXPECT_NEAR(times[2], c.clearAt, kOneFrame);
        const auto asked = remote->named("r_c");
        ASSERT_EQ(asked.size(), requests + 1);
        EXPECT_NEAR(asked.back().time - start, c.clearAt, kOneFrame);
        mine->release();

        EXPECT_FALSE(layer->getMyWinMark()->isVisible() || layer->getFriendWinMark()->isVisible());
        EXPECT_EQ(layer->getMyStateLabel()->getString(), "");
        EXPECT_EQ(layer->getFriendStateLabel()->getString(), "");
        EXPECT_EQ(lowestPot, c.carried);
        EXPECT_EQ(layer->getMyCoin(), c.myChips);
        EXPECT_EQ(layer->getFriendCoin(), c.friendChips);
        EXPECT_EQ(layer->getMyBetCoin(), 0);
        EXPECT_EQ(layer->getFriendBetCoin(), 0);
        EXPECT_EQ(layer->getTotalBetCoin(), c.carried);
        EXPECT_EQ(layer->getMyCoin() + layer->getFriendCoin() + layer->getTotalBetCoin(), 100);
    }
}

// A fold that comes while the opponent's bet is still flying in: the bets
// go into the pot only when his last coin has landed, so no chip is lost.
TEST_F(PlayTimelineTest, ResultWaitsForTheOpponentsLastCoin) {
    toTable(kThem);
    ZBGameInfo info = snapshot(49, 49, 1, 1, 0, kThem);
    deal(info);
    advance(1.5);
    info.player1Chip -= 40;
    info.player1Bet += 40;
    info.bettingPlayer = kMe;
    turn(info, kThem, 40);
    const double start = now();
    frame();
    tapFold();
    advance(0.2);
    ZBGameInfo result = info;
    result.player1Chip = 9 + 42;
    result.player2Chip = 49;
    result.player1Card = kCardClubs2;
    result.player2Card = kCardSpades2;
    result.action = 1;
    matchResult(result, kThem, kMe);
    ASSERT_GT(secondsUntil([&] { return layer->getTotalBetCoin() > 0; }), 0);
    EXPECT_EQ(layer->getTotalBetCoin(), 42);
    // The last of the 40 coins leaves at 1.95 s and lands 0.2 s later.
    EXPECT_NEAR(now() - start, 39 * 0.05 + 0.2, 2 * kOneFrame);
    EXPECT_EQ(layer->getFriendBetCoin(), 41);
    secondsUntil([&] { return !layer->getMyCard(); });
    EXPECT_EQ(layer->getMyCoin(), 49);
    EXPECT_EQ(layer->getFriendCoin(), 51);
    EXPECT_EQ(layer->getTotalBetCoin(), 0);
}

}  // namespace
