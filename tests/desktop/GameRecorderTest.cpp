#include "GameRecorder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>

#include "support/EngineTest.h"
#include "support/StateFolder.h"

namespace {

std::string contents(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class GameRecorderTest : public zbtest::EngineTest {
  protected:
    zbtest::StateFolder folder;
};

TEST_F(GameRecorderTest, EveryTextIsInTheFileAsSoonAsItHappens) {
    GameRecorder recorder({"1.2.0", 15, true, "", {}});
    std::unique_ptr<ZBGameControllerListener> game =
        recorder.beginGame({"computer-expert", "", ""});
    ASSERT_TRUE(game);
    const std::vector<std::string> records = GameRecorder::records(GameRecorder::folder());
    ASSERT_EQ(records.size(), 1u);
    struct stat info;
    ASSERT_EQ(stat(GameRecorder::folder().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    game->onControllerSent(R"({"command":"a_u"})");
    engine::Director::getInstance()->mainLoop(0.5f);
    game->onControllerReceived(R"({"server_code":6,"user_index":1})");
    recorder.frameDone();
    game->onControllerReceived(R"({"server_code":7})");
    // Read while the game goes on: nothing waits in a buffer.
    GameRecord record;
    std::string error;
    ASSERT_TRUE(GameRecord::load(records[0], &record, &error)) << error;
    EXPECT_EQ(record.header.opponent, "computer-expert");
    EXPECT_EQ(record.header.seed, 15);
    ASSERT_EQ(record.entries.size(), 3u);
    EXPECT_TRUE(record.entries[0].sent);
    EXPECT_EQ(record.entries[0].time, 0);
    EXPECT_EQ(record.entries[1].time, 0.5);
    EXPECT_FALSE(record.entries[1].afterFrame);
    EXPECT_TRUE(record.entries[2].afterFrame);
    EXPECT_EQ(record.summarize().ending, GameRecord::Summary::Ending::Disconnected);
}

TEST_F(GameRecorderTest, ARunNobodyPlaysRecordsOnlyIntoItsFile) {
    const std::string file = folder.root() + "/run.jsonl";
    GameRecorder quiet({"1.2.0", std::nullopt, false, "", {}});
    EXPECT_FALSE(quiet.beginGame({"computer-normal", "", ""}));
    GameRecorder recorder({"1.2.0", std::nullopt, false, file, {}});
    for (int game = 1; game <= 2; ++game) {
        std::unique_ptr<ZBGameControllerListener> listener =
            recorder.beginGame({"computer-normal", "Ann", "Bob"});
        ASSERT_TRUE(listener);
        listener->onControllerReceived("{}");
    }
    EXPECT_NE(contents(file).find("\"in\":\"{}\""), std::string::npos);
    EXPECT_NE(contents(file + ".2").find("\"in\":\"{}\""), std::string::npos);
    EXPECT_TRUE(GameRecorder::records(GameRecorder::folder()).empty());
}

TEST_F(GameRecorderTest, TheFolderKeepsTheLastGamesWithinItsSize) {
    const std::string games = folder.root() + "/games";
    ASSERT_EQ(mkdir(games.c_str(), 0700), 0);
    for (int i = 0; i < 6; ++i)
        std::ofstream(games + "/2026123" + std::to_string(i) + ".jsonl") << std::string(100, 'x');
    std::ofstream(games + "/notes.txt") << "mine";
    GameRecorder::prune(games, 4, 1000);
    std::vector<std::string> left = GameRecorder::records(games);
    ASSERT_EQ(left.size(), 4u);
    EXPECT_EQ(left.front(), games + "/20261235.jsonl");  // the newest first
    EXPECT_EQ(left.back(), games + "/20261232.jsonl");
    GameRecorder::prune(games, 10, 250, games + "/20261232.jsonl");
    left = GameRecorder::records(games);
    EXPECT_EQ(left, (std::vector<std::string>{games + "/20261235.jsonl", games + "/20261234.jsonl",
                                              games + "/20261232.jsonl"}));
    EXPECT_EQ(contents(games + "/notes.txt"), "mine");  // only records go
}

}  // namespace
