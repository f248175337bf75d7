// Whole games against the computer through the screen: the title's button,
// the autoplay player's taps on the table, the end window, and back to a new
// title scene with nothing of the game left behind.
#include <cstdlib>
#include <vector>

#include "AutoPlayer.h"
#include "ScreenControls.h"
#include "game/ZBMemoryServer.h"
#include "player/ZBAINormal.h"
#include "player/ZBGameController.h"
#include "remote/ZBRemoteAI.h"
#include "scenes/SceneTest.h"
#include "scenes/ZBPlayLayer.h"
#include "scenes/ZBTopLayer.h"

namespace {

constexpr double kGameLimit = 3600;  // seconds of game time for one game

// The objects of one game against the computer, as found on its scene.
struct Game {
    ZBPlayLayer* table = nullptr;
    ZBMemoryServer* server = nullptr;
    ZBAINormal* computer = nullptr;
    ZBRemoteAI* playerRemote = nullptr;
    ZBRemoteAI* computerRemote = nullptr;

    std::vector<engine::Ref*> all() const {
        return {table, server, computer, playerRemote, computerRemote};
    }
};

class WholeGameTest : public zbtest::SceneTest {
  protected:
    double now() { return director()->getTotalTime(); }

    // The game on the running scene; empty members when there is none.
    Game findGame() {
        Game game;
        for (engine::Node* child : director()->getRunningScene()->getChildren()) {
            if (auto* t = dynamic_cast<ZBPlayLayer*>(child)) game.table = t;
            if (auto* s = dynamic_cast<ZBMemoryServer*>(child)) game.server = s;
            if (auto* c = dynamic_cast<ZBAINormal*>(child)) game.computer = c;
        }
        if (game.table) game.playerRemote = dynamic_cast<ZBRemoteAI*>(game.table->getRemote());
        if (game.server && !game.server->getUsers().empty())
            game.computerRemote = dynamic_cast<ZBRemoteAI*>(game.server->getUsers()[0]);
        return game;
    }

    // Starts a game from the title and checks who is who.
    Game startGame() {
        EXPECT_TRUE(ScreenControls::press(ScreenControls::Control::SingleGame));
        frames(2);
        Game game = findGame();
        EXPECT_TRUE(game.table && game.server && game.computer && game.playerRemote &&
                    game.computerRemote);
        if (!game.computerRemote) return game;
        EXPECT_EQ(game.computer->getMyIndex(), 0);
        EXPECT_EQ(game.table->getController()->getMyIndex(), 1);
        EXPECT_EQ(game.server->getUsers().size(), 2u);
        return game;
    }

    // After a match has left the table and before the next is dealt, the
    // table's five counts are the server's, as the result told them.
    void checkTableAtRest(const Game& game, bool* wasAtRest, int* matches) {
        ZBGameController* controller = game.table->getController();
        const ZBGameState state = controller->getGameState();
        const bool atRest = !game.table->getMyCard() && !game.table->getFriendCard() &&
                            game.table->getNumberOfRunningActions() == 0 &&
                            (state == kGameStateMatchResult || state == kGameStateFinish);
        if (atRest && !*wasAtRest) {
            ++*matches;
            const ZBGameInfo& info = controller->getGameInfo();
            EXPECT_EQ(game.table->getMyCoin(), info.player2Chip);
            EXPECT_EQ(game.table->getFriendCoin(), info.player1Chip);
            EXPECT_EQ(game.table->getMyBetCoin(), 0);
            EXPECT_EQ(game.table->getFriendBetCoin(), 0);
            EXPECT_EQ(game.table->getTotalBetCoin(), info.carriedChip);
            EXPECT_EQ(game.table->getMyCoin() + game.table->getFriendCoin() +
                          game.table->getTotalBetCoin(),
                      100);
        }
        *wasAtRest = atRest;
    }
};

// Seed 15 has the player fold while the computer's bet of 40 is still
// flying in, and the player win.
TEST_F(WholeGameTest, AutoplayPlaysWholeGamesAndLeavesNothingBehind) {
    for (unsigned seed : {1u, 2u, 15u}) {
        SCOPED_TRACE(seed);
        engine::Director::getInstance()->reset();
        srand48(seed);
        director()->runWithScene(ZBTopLayer::createScene());
        frame();
        const size_t titleListeners = director()->getEventDispatcher().getListenerCount();

        AutoPlayer player(seed);
        Game game;
        bool wasAtRest = false;
        int matches = 0;
        const double start = now();
        while (!player.isDone() && now() - start < kGameLimit) {
            frame();
            player.step(now());
            if (!game.table) {
                game = findGame();
                for (engine::Ref* object : game.all())
                    if (object) object->retain();
                if (game.table) {
                    EXPECT_EQ(game.computer->getMyIndex(), 0);
                }
            } else if (ScreenControls::table() == game.table) {
                checkTableAtRest(game, &wasAtRest, &matches);
            }
        }
        ASSERT_TRUE(player.isDone()) << "no end after " << kGameLimit << " s";
        ASSERT_TRUE(game.table && game.computerRemote);
        EXPECT_GT(matches, 0);
        const auto& result = player.getResult();
        ASSERT_TRUE(result);
        EXPECT_EQ(result->playerChips + result->opponentChips, 100);
        EXPECT_EQ(result->playerWon ? result->opponentChips : result->playerChips, 0);

        // Back on a new title: only the test still holds the game's objects
        // (the connections through their owners, released first), and none
        // of them has anything pending.
        EXPECT_TRUE(dynamic_cast<ZBTopLayer*>(director()->getRunningScene()->getChildren().at(0)));
        EXPECT_EQ(director()->getEventDispatcher().getListenerCount(), titleListeners);
        for (engine::Ref* object : game.all()) {
            EXPECT_EQ(object->getReferenceCount(), 1u);
            if (auto* node = dynamic_cast<engine::Node*>(object)) {
                EXPECT_FALSE(node->isRunning());
                EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
                EXPECT_GT(node->getTimeToNextEvent(), 1e9);
            }
            object->release();
        }

        // The next game seats the computer and the player as before.
        startGame();
    }
}

TEST_F(WholeGameTest, SingleGameReplacesTheTitleAndOffersCardsOnceThePlayerHasJoined) {
    director()->runWithScene(ZBTopLayer::createScene());
    frame();
    ASSERT_TRUE(ScreenControls::press(ScreenControls::Control::SingleGame));
    frame();  // the play scene enters: the player joins as user 1
    EXPECT_EQ(director()->getSceneStackSize(), 1u);
    const Game game = findGame();
    ASSERT_TRUE(game.table && game.server && game.computer);
    EXPECT_EQ(game.server->getUsers().size(), 2u);
    EXPECT_EQ(game.server->getUsers()[0], game.computerRemote);
    EXPECT_EQ(game.server->getUsers()[1], game.playerRemote);
    // The offer follows the player's joining by 0.2 s (12 frames).
    frames(11);
    EXPECT_EQ(game.table->getController()->getGameState(), kGameStateNone);
    frame();
    EXPECT_EQ(game.table->getController()->getGameState(), kGameStateChooseFirst);
    EXPECT_TRUE(ScreenControls::isReachable(ScreenControls::Control::ChooseLeft));
}

}  // namespace
