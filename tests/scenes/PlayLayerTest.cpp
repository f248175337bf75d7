// The play table's layout, controls and windows.
#include <string>
#include <vector>

#include "PlayTableTest.h"
#include "engine/ParticleSystem.h"
#include "platform/JavaActivity.h"
#include "scenes/ZBTopLayer.h"

namespace {

using engine::Vec2;
using zbtest::commandParam;
using zbtest::snapshot;

class PlayLayerTest : public zbtest::PlayTableTest {
  protected:
    // Dealt, with the player to bet: his buttons are up.
    void toMyTurn() {
        toTable(kMe);
        deal(snapshot(49, 49, 1, 1, 0, kMe));
        advance(1.8);
        ASSERT_TRUE(layer->getBetButton()->isVisible());
    }
    // A game that ends with the finish message after a match won by winner.
    void endGame(int winner) {
        toTable(kMe);
        deal(snapshot(49, 49, 1, 1, 0, kMe));
        advance(1.1);
        ZBGameInfo after = snapshot(winner == kThem ? 100 : 0, winner == kMe ? 100 : 0, 0, 0);
        after.action = 2;
        after.player1Card = kCardClubs2;
        after.player2Card = kCardHeartsAce;
        matchResult(after, winner, kNoUser);
        finish(winner);
        ASSERT_TRUE(windows().empty());
        advance(2 + 2 * 0.05 + 2.55);
    }
    bool onTitleScene() {
        engine::Scene* scene = director()->getRunningScene();
        return scene && !scene->getChildren().empty() &&
               dynamic_cast<ZBTopLayer*>(scene->getChildren().at(0));
    }
};

TEST_F(PlayLayerTest, LayoutHasEveryElementInPlace) {
    const auto* my = layer;
    struct Spot {
        const char* name;
        const engine::Node* node;
        Vec2 position;
        int z;
        bool visible;
    };
    const Spot spots[] = {
        {"bet button", my->getBetButton(), {880, 360}, 0, false},
        {"fold button", my->getFoldButton(), {200, 360}, 0, false},
        {"bet panel", my->getBetLayer(), {0, 0}, 999, false},
        {"my win mark", my->getMyWinMark(), {650, 450}, 12, false},
        {"friend win mark", my->getFriendWinMark(), {650, 1770}, 12, false},
        {"my state", my->getMyStateLabel(), {540, 560}, 0, true},
        {"friend state", my->getFriendStateLabel(), {540, 1360}, 0, true},
    };
    // Each check names its element, because the failing line is the same for the whole table.
    for (const Spot& s : spots) {
        EXPECT_EQ(s.node->getPosition(), s.position) << s.name;
        EXPECT_EQ(s.node->getLocalZOrder(), s.z) << s.name;
        EXPECT_EQ(s.node->isVisible(), s.visible) << s.name;
    }
    EXPECT_EQ(my->getBetButton()->getTag(), 0);
    EXPECT_EQ(my->getFoldButton()->getTag(), 1);
    EXPECT_EQ(my->getBetButton()->getLabel()->getString(), "Bet");
    EXPECT_EQ(my->getFoldButton()->getLabel()->getString(), "Fold");
    EXPECT_EQ(my->getBetLayer()->getContentSize(), engine::Size(1080, 650));
    // The five counts start as the two starting stacks and nothing bet.
    EXPECT_EQ(std::vector<int>({my->getMyCoin(), my->getFriendCoin(), my->getMyBetCoin(),
                                my->getFriendBetCoin(), my->getTotalBetCoin()}),
              std::vector<int>({50, 50, 0, 0, 0}));
    // The same five counts as seen on screen: two labels for the stacks and three for the bets and
    // their total.
    EXPECT_EQ(labelsShowing("50"), 2);
    EXPECT_EQ(labelsShowing("0"), 3);
}

TEST_F(PlayLayerTest, JoiningHappensOnEnteringTheStage) {
    // Entering the stage sends one message and no more, and makes the layer's controller the
    // observer of the remote.
    ASSERT_EQ(remote->sent.size(), 1u);
    EXPECT_EQ(zbtest::commandName(remote->sent[0].text), "a_u");
    EXPECT_EQ(remote->getObserver(), layer->getController());
    EXPECT_EQ(layer->getController()->getMyIndex(), kMe);
    EXPECT_EQ(remote->getReferenceCount(), 2u);  // the test's and the layer's
}

TEST_F(PlayLayerTest, ChooseFirstCardsFollowTheJokerAndATouchSendsItsPosition) {
    struct Case {
        int joker, touched;
        ZBCardType left, right;
    };
    // Both cases touch the side where the joker lies, once left and once right, so the position
    // sent must follow the touch and cannot be a constant.
    const Case cases[] = {{0, 0, kCardJokerBlack, kCardSpadesAce},
                          {1, 1, kCardSpadesAce, kCardJokerBlack}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.joker);
        // The first case uses the table made by the fixture's setup; later ones need a fresh
        // table, because a pick locks the cards.
        if (&c != cases) restart();
        offer(c.joker);
        // The bet and fold buttons carry the tags 0 and 1 too. If the layer found a button under
        // the tag, the cast would give null and the assertion below would stop the test.
        auto* left = dynamic_cast<ZBCard*>(layer->getChildByTag(0));
        auto* right = dynamic_cast<ZBCard*>(layer->getChildByTag(1));
        ASSERT_TRUE(left && right);
        EXPECT_EQ(left->getType(), c.left);
        EXPECT_EQ(right->getType(), c.right);
        EXPECT_EQ(left->getPosition(), Vec2(340, 960));
        EXPECT_EQ(right->getPosition(), Vec2(740, 960));
        EXPECT_FALSE(left->isFaceUp() || right->isFaceUp());
        EXPECT_EQ(labelsShowing("Player"), 1);
        EXPECT_EQ(labelsShowing("CPU"), 1);

        // Touches the card at its centre. No frame passes before the checks, since a card reports
        // its new side as soon as the flip starts.
        tap(Vec2(c.touched == 0 ? 340 : 740, 960));
        ZBCard* touched = c.touched == 0 ? left : right;
        EXPECT_TRUE(touched->isFaceUp());
        EXPECT_FALSE(left->isTouchable() || right->isTouchable());
        const auto picks = remote->named("r_f_c");
        ASSERT_EQ(picks.size(), 1u);
        EXPECT_EQ(commandParam(picks[0].text, "selected"), c.touched);
        EXPECT_EQ(commandParam(picks[0].text, "user_index"), kMe);
        // Locked: a second touch sends nothing.
        tap(Vec2(c.touched == 0 ? 740 : 340, 960));
        EXPECT_EQ(remote->named("r_f_c").size(), 1u);
    }
}

TEST_F(PlayLayerTest, ButtonsAreIgnoredWhileTheBetPanelShows) {
    toMyTurn();
    tapBet();
    ASSERT_TRUE(layer->getBetLayer()->isVisible());
    // The lowest bet is 1 and the highest 49, the chips each side has left after the ante.
    EXPECT_EQ(layer->getBetLayer()->getMinBet(), 1);
    EXPECT_EQ(layer->getBetLayer()->getMaxBet(), 49);
    EXPECT_EQ(layer->getBetLayer()->getAmountLabel()->getString(), "1");
    // Remembers the number of messages, so the taps on fold and help can be shown to send nothing
    // while the panel is open.
    const size_t sent = remote->sent.size();
    tapFold();
    tapHelp();
    frame();
    EXPECT_EQ(remote->sent.size(), sent);
    EXPECT_TRUE(windows().empty());

    // Cancel leaves the buttons up; fold then works and takes them down.
    tapCancel();
    EXPECT_FALSE(layer->getBetLayer()->isVisible());
    EXPECT_TRUE(layer->getBetButton()->isVisible());
    tapFold();
    // A fold travels as a "bet" message too, told apart by its action and with 0 coins.
    const auto folds = remote->named("bet");
    ASSERT_EQ(folds.size(), 1u);
    EXPECT_EQ(commandParam(folds[0].text, "action"), kBettingFold);
    EXPECT_EQ(commandParam(folds[0].text, "coin"), 0);
    EXPECT_FALSE(layer->getBetButton()->isVisible() || layer->getFoldButton()->isVisible());
}

TEST_F(PlayLayerTest, HelpWindowShowsTheRulesAndCloses) {
    tapHelp();
    ASSERT_EQ(windows().size(), 1u);
    ZBWindowLayer* help = windows()[0];
    EXPECT_EQ(help->getPosition(), Vec2(0, 0));
    EXPECT_EQ(help->getContentSize(), engine::Size(1080, 1920));
    EXPECT_EQ(help->getLocalZOrder(), ZBWindowLayer::kZOrder);
    EXPECT_EQ(help->getTitleLabel()->getString(), "Game Rules");
    // The six rules in order, with a blank line between them.
    EXPECT_EQ(help->getMessageLabel()->getString(),
              ZBText::getGameRule1() + "\n\n" + ZBText::getGameRule2() + "\n\n" +
                  ZBText::getGameRule3() + "\n\n" + ZBText::getGameRule4() + "\n\n" +
                  ZBText::getGameRule5() + "\n\n" + ZBText::getGameRule6());
    EXPECT_EQ(help->getButton()->getLabel()->getString(), "close");
    tapNode(help->getButton());
    // The closed window has to be gone after one frame.
    frame();
    EXPECT_TRUE(windows().empty());
}

// Both windows that end a game lead back to a new title scene; leaving the
// table shows one advertisement and lets the screen turn off.
TEST_F(PlayLayerTest, EndAndDisconnectWindowsLeadBackToTheTitle) {
    // One row for each way a game can end: how to bring it about, the title and its size, and
    // whether the win particles show.
    struct Case {
        const char* name;
        std::function<void()> end;
        const char* title;
        float titleSize;
        bool particles;
    };
    const Case cases[] = {
        {"disconnect", [this] { receive("{\"server_code\":7}"); }, "Disconnectd", 120, false},
        {"won", [this] { endGame(kMe); }, "WIN", 150, true},
        {"lost", [this] { endGame(kThem); }, "LOSE", 150, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (&c != cases) restart();
        // The counter belongs to one case and the callback refers to it, so each case registers
        // its own callback again.
        int adPlays = 0;
        registry().registerStaticMethod(zanbeck::kJavaActivityClass, "adPlay", "()V",
                                        [&](const engine::JavaArguments&) {
                                            ++adPlays;
                                            return engine::JavaValue{};
                                        });
        c.end();
        ASSERT_EQ(windows().size(), 1u);
        ZBWindowLayer* window = windows()[0];
        EXPECT_EQ(window->getContentSize(), engine::Size(900, 800));
        EXPECT_EQ(window->getPosition(), Vec2(90, 560));
        EXPECT_EQ(window->getLocalZOrder(), ZBWindowLayer::kZOrder);
        EXPECT_EQ(window->getTitleLabel()->getString(), c.title);
        EXPECT_EQ(window->getTitleLabel()->getFontSize(), c.titleSize);
        EXPECT_EQ(window->getButton()->getLabel()->getString(), "Back");
        // The particles are found on the layer by tag 999 and must exist for a win only.
        engine::Node* particles = layer->getChildByTag(999);
        EXPECT_EQ(particles != nullptr, c.particles);
        if (particles) {
            // Over the end window: the win is celebrated on it.
            EXPECT_EQ(particles->getLocalZOrder(), ZBWindowLayer::kZOrder + 1);
            EXPECT_EQ(particles->getPosition(), Vec2(540, 960));
        }
        // The window takes every touch but its button's.
        const size_t sent = remote->sent.size();
        tapHelp();
        EXPECT_EQ(windows().size(), 1u);
        EXPECT_EQ(adPlays, 0);
        // Opening the window changes neither the screen setting nor the advertisement count; both
        // change only once the button is tapped.
        EXPECT_TRUE(engine::Device::isKeepScreenOn());
        tapNode(window->getButton());
        frame();
        EXPECT_TRUE(onTitleScene());
        EXPECT_EQ(adPlays, 1);
        EXPECT_FALSE(engine::Device::isKeepScreenOn());
        // Going back to the title sends nothing to the server.
        EXPECT_EQ(remote->sent.size(), sent);
    }
}

// The end window opens once the last match is still: the cards have slid
// off and no coin is left moving, and it says who ran out of chips.
TEST_F(PlayLayerTest, TheEndWindowWaitsForTheTableToSettleAndSaysWhy) {
    for (int winner : {kMe, kThem}) {
        SCOPED_TRACE(winner == kMe ? "won" : "lost");
        if (winner != kMe) restart();
        toTable(kMe);
        deal(snapshot(49, 49, 1, 1, 0, kMe));
        advance(1.1);
        ZBGameInfo after = snapshot(winner == kThem ? 100 : 0, winner == kMe ? 100 : 0, 0, 0);
        after.action = 2;
        after.player1Card = kCardClubs2;
        after.player2Card = kCardHeartsAce;
        matchResult(after, winner, kNoUser);
        finish(winner);
        // The table is cleared 2 s after the two pot coins have left.
        const double seconds = secondsUntil([this] { return !windows().empty(); });
        ASSERT_GT(seconds, 0);
        EXPECT_GE(seconds, 2 + 2 * 0.05 + 2 + 0.2);
        EXPECT_LE(seconds, 2 + 2 * 0.05 + 2 + 1);
        for (engine::Node* child : layer->getChildren()) {
            EXPECT_EQ(dynamic_cast<ZBCard*>(child), nullptr);
            if (!dynamic_cast<engine::ParticleSystem*>(child)) {
                EXPECT_EQ(child->getNumberOfRunningActions(), 0u);
            }
        }
        EXPECT_EQ(windows()[0]->getMessageLabel()->getString(),
                  winner == kMe ? "CPU has no chips left" : "You have no chips left");
    }
}

// Whatever is on the table when a window opens (pointers, flipping and
// dealt cards, coins in flight, the stack, winner markers, the open bet
// panel), the window is drawn over all of it and its button takes a tap at
// its centre, also where a card lies under it.
TEST_F(PlayLayerTest, WindowsAreDrawnAndTouchedOverEveryTableElement) {
    // Each moment is reached from a fresh table and stops while something on it still moves or
    // shows. Every window kind is then opened in every moment, which gives 3 x 3 = 9 rounds.
    struct Moment {
        const char* name;
        std::function<void()> reach;
    };
    const Moment moments[] = {
        {"choosing",
         [this] {
             offer(0);
             chooseResult(kThem, 0, kThem);
             advance(0.35);  // pointers up, the second card flipping
         }},
        {"opponent's bet flying over the open bet panel",
         [this] {
             toTable(kThem);
             deal(snapshot(49, 49, 1, 1, 0, kThem));
             advance(2);
             // The opponent's bet of 5 takes his chips from 49 to 44 and his bet from 1 to 6, and
             // the turn passes to the player.
             turn(snapshot(44, 49, 6, 1, 0, kMe), kThem, 5);
             advance(0.5);
             tapBet();
             ASSERT_TRUE(layer->getBetLayer()->isVisible());
             advance(0.05);  // coins still on their way
         }},
        {"pot flying to the winner",
         [this] {
             toMyTurn();
             // The pot of two antes goes to the player: 49 + 2 = 51, with both bets back at 0.
             ZBGameInfo after = snapshot(49, 51, 0, 0);
             after.action = 2;
             after.player1Card = kCardClubs2;
             after.player2Card = kCardHeartsAce;
             matchResult(after, kMe, kNoUser);
             advance(2.05);
             ASSERT_TRUE(layer->getMyWinMark()->isVisible());
         }},
    };
    // The windows are opened by direct calls on the layer and not by server messages, so they can
    // appear in the middle of any animation. Only the rules window returns to the table when
    // closed.
    struct Kind {
        const char* name;
        std::function<void()> open;
        bool closesToTitle;
    };
    const Kind kinds[] = {
        {"rules", [this] { layer->createHelp(); }, false},
        {"end", [this] { layer->showFinish(); }, true},
        {"disconnect", [this] { layer->showDisconnect(); }, true},
    };
    // Every node drawn after the window, outside it: only the win particles.
    const auto drawnOver = [this](ZBWindowLayer* window) {
        std::vector<engine::Node*> over;
        // Turns true at the window itself; nodes visited before that are drawn under it and do not
        // matter.
        bool seen = false;
        director()->getRunningScene()->walkInDrawOrder([&](engine::Node* n) {
            if (n == window) seen = true;
            bool inside = false;
            // Climbs from the node to the root, starting with the node, so the window and
            // everything in it count as inside. What remains is foreign to the window and drawn
            // over it; the tag 999 exempts the particles.
            for (engine::Node* p = n; p; p = p->getParent()) inside = inside || p == window;
            if (seen && !inside && n->getTag() != 999) over.push_back(n);
        });
        return over;
    };
    for (const Moment& m : moments) {
        for (const Kind& k : kinds) {
            SCOPED_TRACE(std::string(m.name) + ", " + k.name + " window");
            // Animations and windows of the previous round must not leak into this one, so every
            // combination starts over.
            restart();
            m.reach();
            k.open();
            ASSERT_EQ(windows().size(), 1u);
            ZBWindowLayer* window = windows()[0];
            EXPECT_TRUE(drawnOver(window).empty());
            advance(0.1);  // coins launched since then stay under it too
            EXPECT_TRUE(drawnOver(window).empty());
            engine::Node* button = window->getButton();
            // Takes the middle of the button in its own coordinates and converts it to the world
            // coordinates that taps use.
            const Vec2 centre = button->convertToWorldSpace(
                Vec2(button->getContentSize().width / 2, button->getContentSize().height / 2));
            // Compares as std::string, because == on two char pointers would compare addresses.
            // The check proves that the player's card really lies under the button, so the tap
            // below has two candidates. It is skipped in moments without such a card.
            if (k.name == std::string("rules") && layer->getMyCard()) {
                EXPECT_TRUE(
                    layer->getMyCard()->getSprite()->getWorldBoundingBox().containsPoint(centre));
            }
            tap(centre);
            frame();
            // Shows that the button took the tap: the end and disconnect windows lead to the
            // title, while the rules window only closes and leaves the table running.
            EXPECT_EQ(onTitleScene(), k.closesToTitle);
            if (!k.closesToTitle) {
                EXPECT_TRUE(windows().empty());
            }
        }
    }
}

}  // namespace
