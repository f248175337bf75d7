// The play table's timelines as the player lives them: what he sees, in
// which order and how long after the thing before it (choose-first, coins,
// the deal, the stack and the end of a match), and when the table's commands
// leave, all on the headless clock. Places are checked by where they lie on
// the table (whose side, over which card), not by their design points.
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
constexpr float kScreenHeight = 1920;  // design points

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
    // The topmost stack picture shown, or null.
    engine::Node* topStackPicture() const {
        engine::Node* top = nullptr;
        for (int tag = 4; tag <= 16; ++tag) {
            engine::Node* card = layer->getChildByTag(tag);
            if (card && card->isVisible()) top = card;
        }
        return top;
    }
    // The picture points right unturned; a rotation turns it clockwise.
    static bool pointsAt(const engine::Node* pointer, Vec2 target) {
        const double turn = pointer->getRotation() * M_PI / 180;
        const Vec2 toward = target - pointer->getPosition();
        const double along = std::cos(turn) * toward.x - std::sin(turn) * toward.y;
        return along > 0.99 * std::hypot(toward.x, toward.y);
    }
    // The card is face up and done turning: the player sees its face.
    static bool faceShows(const ZBCard* card) { return card->isFaceUp() && !card->isFlipping(); }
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

        // The two pointers: each player's from his own side of the table
        // (the player's below the cards, the opponent's above), over the
        // card that fell to him and pointing at it.
        std::vector<engine::Sprite*> pointers;
        for (engine::Node* child : layer->getChildren()) {
            auto* sprite = dynamic_cast<engine::Sprite*>(child);
            if (sprite && shows(sprite, "triangle.png")) pointers.push_back(sprite);
        }
        ASSERT_EQ(pointers.size(), 2u);
        engine::Sprite *pickers = pointers[0], *others = pointers[1];
        const Vec2 pickedAt = picked->getPosition(), otherAt = other->getPosition();
        EXPECT_EQ(pickers->getPosition().x, pickedAt.x);
        EXPECT_EQ(others->getPosition().x, otherAt.x);
        EXPECT_EQ(pickers->getPosition().y < pickedAt.y, c.iPick);
        EXPECT_EQ(others->getPosition().y > otherAt.y, c.iPick);
        EXPECT_TRUE(pointsAt(pickers, pickedAt));
        EXPECT_TRUE(pointsAt(others, otherAt));
        // The other card turns over 0.3 s after the pick; both are shown
        // for 2 s more and fade for 0.3 s; 0.5 s after the fade began the
        // stack is laid out and the first match asked for in that frame.
        picked->retain();
        other->retain();
        const auto times = firstTimes({[&] { return other->isFaceUp(); },
                                       [&] { return picked->getSprite()->getOpacity() < 255; },
                                       [&] { return !picked->getParent() && !other->getParent(); },
                                       [&] { return layer->getChildByTag(4) != nullptr; },
                                       [&] { return !remote->named("r_c").empty(); }},
                                      4);
        EXPECT_NEAR(times[0], 0.3, kOneFrame);
        EXPECT_NEAR(times[1] - times[0], 2.0, kOneFrame);
        EXPECT_NEAR(times[2] - times[1], 0.3, kOneFrame);
        EXPECT_NEAR(times[3] - times[1], 0.5, kOneFrame);
        EXPECT_EQ(times[4], times[3]);
        picked->release();
        other->release();
        EXPECT_EQ(layer->getChildByTag(0), nullptr);
        EXPECT_EQ(layer->getChildByTag(1), nullptr);
        EXPECT_EQ(visibleStackPictures(), 13);
        EXPECT_EQ(remote->named("r_c").size(), 1u);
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
        // A dealt card leaves from just above the topmost picture: where the
        // next picture up would lie, the stack climbing a step per picture.
        const Vec2 lowest = layer->getChildByTag(4)->getPosition();
        const Vec2 step = layer->getChildByTag(5)->getPosition() - lowest;
        const engine::Node* top = topStackPicture();
        EXPECT_EQ(layer->getCardStackPosition(s.count), top ? top->getPosition() + step : lowest);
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
        // The first coin leaves at once, the others one by one at an even
        // pace, each counted off the pile as it leaves and onto the bet as
        // it lands, 0.2 s later. A step runs in the frame that ends on or
        // after its time.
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
        // The command leaves once the last coin is on the bet: the server
        // and the opponent never hear of a bet still flying. Its time is
        // what the opponent's device sees of the player's pace.
        if (c.coins > 0) {
            EXPECT_GT(bets.back().time - start, landed.back());
        }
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

        // Where each card comes to rest, and when: the frame from which its
        // place no longer changes.
        std::vector<Vec2> myPath, theirPath;
        std::vector<bool> faceUp, faceShown, buttons;
        for (int f = 0; f < 60; ++f) {
            frame();
            myPath.push_back(mine->getPosition());
            theirPath.push_back(theirs->getPosition());
            faceUp.push_back(theirs->isFaceUp());
            faceShown.push_back(faceShows(theirs));
            buttons.push_back(layer->getBetButton()->isVisible());
        }
        const auto landing = [](const std::vector<Vec2>& path) {
            size_t f = path.size() - 1;
            while (f > 0 && path[f - 1] == path.back()) --f;
            return (f + 1) * double(kFrame);
        };
        const auto first = [](const std::vector<bool>& seen) {
            for (size_t f = 0; f < seen.size(); ++f)
                if (seen[f]) return (f + 1) * double(kFrame);
            return -1.0;
        };
        // Each on its owner's half, face to face across the middle line.
        const Vec2 myRest = myPath.back(), theirRest = theirPath.back();
        EXPECT_EQ(myRest.x, theirRest.x);
        EXPECT_LT(myRest.y, kScreenHeight / 2);
        EXPECT_FLOAT_EQ(myRest.y + theirRest.y, kScreenHeight);
        // The first bettor's card lands first, the other 0.2 s later; the
        // opponent's turns over 0.2 s after it is down.
        const double firstDown = landing(meFirst ? myPath : theirPath);
        const double secondDown = landing(meFirst ? theirPath : myPath);
        EXPECT_NEAR(firstDown, 0.1, kOneFrame);
        EXPECT_NEAR(secondDown - firstDown, 0.2, kOneFrame);
        EXPECT_NEAR(first(faceUp) - landing(theirPath), 0.2, kOneFrame);
        // The buttons, in the frame the opponent's face has finished turning.
        EXPECT_GT(first(faceShown), std::max(firstDown, secondDown));
        EXPECT_EQ(first(buttons), c.buttons ? first(faceShown) : -1);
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
        // Both cards are down: nothing moves them any more.
        EXPECT_EQ(layer->getMyCard()->getNumberOfRunningActions(), 0u);
        EXPECT_EQ(layer->getFriendCard()->getNumberOfRunningActions(), 0u);
        EXPECT_LT(layer->getMyCard()->getPosition().y, kScreenHeight / 2);
        EXPECT_GT(layer->getFriendCard()->getPosition().y, kScreenHeight / 2);
        EXPECT_TRUE(faceShows(layer->getFriendCard()));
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

// From the result to the cleared table: merge, the player's card turned,
// the winner marked and the pot's coins to him, the clear once they have
// left (or at once after a draw), with the counts then equal to the
// result's.
TEST_F(PlayTimelineTest, MatchEndsWithTheRevealTheTakeAndTheClear) {
    struct Case {
        const char* name;
        int first;
        bool called;  // both bet 5 more before the result
        int winner, folder;
        int myChips, friendChips, carried;
        const char* myState;
        const char* friendState;
    };
    const Case cases[] = {
        {"showdown won", kThem, true, kMe, kNoUser, 56, 44, 0, "", ""},
        {"showdown drawn", kThem, true, kNoUser, kNoUser, 44, 44, 12, "", ""},
        // The opponent folds an ace: 10 penalty coins follow the pot.
        {"ace folded", kThem, false, kMe, kThem, 61, 39, 0, "", "Fold"},
        {"player folds", kMe, false, kThem, kMe, 49, 51, 0, "Fold", ""},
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

        // Each frame: when the player's card turned, the winner's mark
        // came, each pot coin left (the pot falls by one) and the table
        // was cleared.
        int lowestPot = pot;
        std::vector<double> potCoinsLeft;
        const auto times = firstTimes({[&] { return mine->isFaceUp(); },
                                       [&] {
                                           return layer->getMyWinMark()->isVisible() ||
                                                  layer->getFriendWinMark()->isVisible();
                                       },
                                       [&] {
                                           for (; lowestPot > layer->getTotalBetCoin(); --lowestPot)
                                               potCoinsLeft.push_back(now());
                                           return !layer->getMyCard();
                                       }},
                                      6);
        const double revealed = times[0], marked = times[1], cleared = times[2];
        // The player's card turns a second after the result, the winner is
        // marked a second later and the pot's coins start to leave then.
        EXPECT_NEAR(revealed, 1, kOneFrame);
        if (c.winner == kNoUser) {
            EXPECT_EQ(marked, -1);
            EXPECT_TRUE(potCoinsLeft.empty());
            // After a draw the table is cleared where the winner would come.
            EXPECT_NEAR(cleared - revealed, 1, kOneFrame);
        } else {
            EXPECT_NEAR(marked - revealed, 1, kOneFrame);
            ASSERT_EQ(potCoinsLeft.size(), size_t(pot));
            EXPECT_NEAR(potCoinsLeft.front() - start, marked, kOneFrame);
            // Coins leave at an even pace; the table is cleared 2 s after
            // the pot's run of coins has ended (penalty coins not waited
            // for).
            const double pace = (potCoinsLeft.back() - potCoinsLeft.front()) / (pot - 1);
            EXPECT_NEAR(pace, 0.05, kOneFrame);
            EXPECT_NEAR(start + cleared - (potCoinsLeft.back() + pace), 2, 2 * kOneFrame);
        }
        // The next match is asked for as the table is cleared.
        const auto asked = remote->named("r_c");
        ASSERT_EQ(asked.size(), requests + 1);
        EXPECT_NEAR(asked.back().time - start, cleared, 1e-9);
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
    // The opponent has 9 left after betting 40 and takes the pot of 42, his 41 and the player's
    // ante of 1, which makes 51.
    result.player1Chip = 9 + 42;
    result.player2Chip = 49;
    result.player1Card = kCardClubs2;
    result.player2Card = kCardSpades2;
    result.action = 1;
    matchResult(result, kThem, kMe);
    // The result arrives after about 0.2 s, when most of the 40 coins have yet to leave. The first
    // pot seen must already be the full 42; merging on arrival would give a smaller one.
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

// An ace fold costs the folder what the table settled, up to 10 of the chips
// he holds: so many coins fly from his pile. Once the table is cleared every
// count is the table's, also the ones no coin could have brought there (a
// deal that gave other chips than the table showed).
TEST_F(PlayTimelineTest, AnAceFoldCostsWhatTheTableTookAndTheCountsEndAsTheTables) {
    struct Case {
        const char* name;
        int folder;
        int folderChips, otherChips;  // in hand after the ante
        int penalty;
    };
    const Case cases[] = {{"opponent holding 4", kThem, 4, 94, 4},
                          {"opponent holding 25", kThem, 25, 73, 10},
                          {"player holding 4", kMe, 4, 94, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (&c != cases) restart();
        const int winner = ZBGameInfo::otherOf(c.folder);
        toTable(c.folder);
        ZBGameInfo info = snapshot(0, 0, 1, 1, 0, c.folder);
        info.chipOf(c.folder) = c.folderChips;
        info.chipOf(winner) = c.otherChips;
        deal(info);
        advance(1.5);
        if (c.folder == kMe) {
            tapFold();
            advance(0.2);
        }
        ZBGameInfo result = info;
        result.cardOf(c.folder) = kCardClubsAce;
        result.cardOf(winner) = kCardHearts2;
        result.chipOf(c.folder) = c.folderChips - c.penalty;
        result.chipOf(winner) = c.otherChips + 2 + c.penalty;
        result.action = 1;
        matchResult(result, winner, c.folder);
        const auto folderPile = [&] {
            return c.folder == kMe ? layer->getMyCoin() : layer->getFriendCoin();
        };
        int left = 0;
        for (int shown = folderPile(); layer->getMyCard(); frame()) {
            if (folderPile() < shown) left += shown - folderPile();
            shown = folderPile();
        }
        EXPECT_EQ(left, c.penalty);
        EXPECT_EQ(folderPile(), result.chipOf(c.folder));
        EXPECT_EQ(c.folder == kMe ? layer->getFriendCoin() : layer->getMyCoin(),
                  result.chipOf(winner));
        EXPECT_EQ(layer->getTotalBetCoin() + layer->getMyBetCoin() + layer->getFriendBetCoin(), 0);
    }
}
