// A game wired on this device: who joins as which user, what goes on the
// scene, and that nothing outlives the scene or a game never started.
#include <gtest/gtest.h>

#include "game/ZBMemoryServer.h"
#include "player/ZBAINormal.h"
#include "player/ZBGameController.h"
#include "player/ZBGameControllerDeleagete.h"
#include "remote/ZBLocalGame.h"
#include "support/EngineTest.h"

namespace {
class Screen : public ZBGameControllerDeleagete {
  public:
    void showChooseFirst(int) override { ++offers; }
    void showPlayerName(std::string, std::string theirs) override { opponent = theirs; }
    void showChooseResult(int, int) override {}
    void showDrawCard(ZBGameInfo) override {}
    void showMatchResult(ZBGameInfo, int, bool, int) override {}
    void showTurn(ZBGameInfo, int, int) override {}
    void showDisconnect() override {}
    int offers = 0;
    std::string opponent;
};

class LocalGameTest : public zbtest::EngineTest {};

TEST_F(LocalGameTest, TheComputerJoinsFirstAndThePlayerSecondOnTheScene) {
    engine::Scene* scene = startScene();
    Screen screen;
    ZBLocalGame game;
    ZBAINormal* computer = game.seat(ZBAINormal::create());
    ASSERT_NE(computer, nullptr);
    EXPECT_EQ(computer->getMyIndex(), 0);
    // Kept by the player's side, as the play layer keeps its connection.
    ZBRemoteAI* connection = game.connect();
    connection->retain();
    ZBGameController controller(&screen, connection);
    controller.gameInit();
    EXPECT_EQ(controller.getMyIndex(), 1);
    ASSERT_EQ(game.getServer()->getUsers().size(), 2u);
    EXPECT_EQ(game.getServer()->getUsers()[0]->name, "CPU");

    // Off the scene nothing is paced: the offer waits for the server to be on it.
    frames(60);
    EXPECT_EQ(screen.offers, 0);
    game.addTo(scene);
    ASSERT_EQ(scene->getChildren().size(), 2u);
    EXPECT_EQ(scene->getChildren().at(0), game.getServer());
    EXPECT_EQ(scene->getChildren().at(1), computer);
    advance(ZBMemoryServer::kChooseFirstDelay + 0.1);
    EXPECT_EQ(screen.offers, 1);
    EXPECT_EQ(screen.opponent, "CPU");
    scene->removeAllChildren();
    connection->setObserver(nullptr);
    connection->release();
}

TEST_F(LocalGameTest, AGameNeverPutOnASceneHoldsItsPlayersUntilItGoes) {
    startScene();
    ZBLocalGame game;
    EXPECT_EQ(game.seat<ZBAINormal>(nullptr), nullptr);
    EXPECT_TRUE(game.getServer()->getUsers().empty()) << "nobody joined";
    ZBAINormal* computer = game.seat(ZBAINormal::create());
    frames(2);  // the autorelease pool lets go of its references
    EXPECT_EQ(computer->getMyIndex(), 0);
    EXPECT_EQ(computer->getReferenceCount(), 1u);
    EXPECT_EQ(game.getServer()->getUsers().size(), 1u);
}
}  // namespace
