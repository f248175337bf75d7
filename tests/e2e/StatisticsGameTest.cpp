// Whole games against the computer count in the statistics file of the
// state folder, and a new store (a restart) reads them back.
#include <fstream>

#include "AutoPlayer.h"
#include "DesktopLevel.h"
#include "DesktopStatistics.h"
#include "scenes/SceneTest.h"
#include "scenes/ZBTopLayer.h"
#include "support/StateFolder.h"

namespace {

constexpr double kGameLimit = 3600;  // seconds of game time for one game

class StatisticsGameTest : public zbtest::SceneTest {
  protected:
    // One whole game by the autoplay player, from a title lent the
    // services; whether the player won.
    bool playGame(unsigned seed) {
        srand48(seed);
        director()->runWithScene(ZBTopLayer::createScene(services));
        frame();
        AutoPlayer player(seed);
        const double start = director()->getTotalTime();
        while (!player.isDone() && director()->getTotalTime() - start < kGameLimit) {
            frame();
            player.step(director()->getTotalTime());
        }
        EXPECT_TRUE(player.isDone());
        return player.getResult() && player.getResult()->playerWon;
    }
    zbtest::StateFolder folder;
    ZBServices services;
};

TEST_F(StatisticsGameTest, WholeGamesAreCountedAndReadBackAfterARestart) {
    int won = 0;
    {
        DesktopStatistics store;
        services.statistics = &store;
        for (unsigned seed : {15u, 2u}) won += playGame(seed);
        services.statistics = nullptr;
    }
    const ZBStatistics record = DesktopStatistics().load();
    EXPECT_EQ(record.getTallies().size(), 1u);
    const ZBStatisticsTally t = record.get(ZBStatistics::kComputerNormal);
    EXPECT_EQ(t.gamesWon, won);
    EXPECT_EQ(t.gamesLost, 2 - won);
    EXPECT_GE(t.longestStreak, won > 0 ? 1 : 0);
    // Every game has matches; a won game has won ones, a pot of at least
    // the two antes among them.
    EXPECT_GE(t.matchesWon + t.matchesLost + t.matchesDrawn, 2);
    if (won > 0) {
        EXPECT_GT(t.matchesWon, 0);
        EXPECT_GE(t.biggestPot, 2);
    }
    EXPECT_TRUE(std::ifstream(folder.programFolder() + "/statistics.json").good());
}

TEST_F(StatisticsGameTest, GamesAgainstEachLevelAreKeptApart) {
    DesktopStatistics store;
    services.statistics = &store;
    DesktopLevel level;
    services.level = &level;
    level.save(ZBComputerLevel::Level::Expert);
    playGame(15);
    level.save(ZBComputerLevel::Level::Normal);
    playGame(2);
    playGame(15);
    const ZBStatistics record = DesktopStatistics().load();
    EXPECT_EQ(record.getTallies().size(), 2u);
    const ZBStatisticsTally expert = record.get(ZBStatistics::kComputerExpert);
    const ZBStatisticsTally normal = record.get(ZBStatistics::kComputerNormal);
    EXPECT_EQ(expert.gamesWon + expert.gamesLost, 1);
    EXPECT_EQ(normal.gamesWon + normal.gamesLost, 2);
}

TEST_F(StatisticsGameTest, ADamagedFileIsSetAsideAndCountingStartsAfresh) {
    const std::string path = folder.programFolder() + "/statistics.json";
    {
        DesktopStatistics store;
        ZBStatistics record;
        record.recordGame(ZBStatistics::kComputerNormal, true);
        store.save(record);
    }
    std::ofstream(path, std::ios::trunc) << "{\"opponents\":{\"computer-normal\":{\"games_won\":";
    testing::internal::CaptureStderr();
    DesktopStatistics store;
    EXPECT_TRUE(store.load().getTallies().empty());
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_TRUE(std::ifstream(path + ".damaged").good());

    services.statistics = &store;
    const bool won = playGame(15);
    const ZBStatisticsTally t = DesktopStatistics().load().get(ZBStatistics::kComputerNormal);
    EXPECT_EQ(t.gamesWon + t.gamesLost, 1);
    EXPECT_EQ(t.gamesWon, won ? 1 : 0);
}

TEST_F(StatisticsGameTest, AReadOnlyStoreShowsButKeepsNothing) {
    DesktopStatistics store(true);
    ZBStatistics record;
    record.recordGame(ZBStatistics::kBluetooth, false);
    store.save(record);
    // The same store is asked again, so the record must not linger in memory either.
    EXPECT_TRUE(store.load().getTallies().empty());
    EXPECT_FALSE(std::ifstream(folder.programFolder() + "/statistics.json").good());
}

}  // namespace
