// A recorded game replays exactly: the real program plays a seeded game
// against each level of the computer, recording it and taking pictures, and
// the replay of its record through the headless clock tells the same result
// and draws the same pictures at the same moments of the game; a record cut
// off mid-match replays up to its last text and ends with a message.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "DesktopGame.h"
#include "GameRecord.h"
#include "engine/Image.h"
#include "support/EngineTest.h"
#include "support/StateFolder.h"

namespace {

// Moments of the game (seconds after it began), each half a frame after a
// frame so that both runs take the same frame: every 2.3 s of the first
// minutes, through picks, deals, bets, results and the end.
constexpr int kMoments = 60;
constexpr double kMomentStep = 2.3;
// At most this many moments may show the bet panel, which the record cannot
// show: when the player opened it and moved its slider are no texts.
constexpr int kMostWithPanel = kMoments / 3;
constexpr double kHalfFrame = 0.5 / 60;
// The replay's game begins in its second frame, once the title is up.
constexpr double kReplayStart = double(float(1.0 / 60));

class ReplayGameTest : public zbtest::EngineTest {
  protected:
    std::string temp(const std::string& name) const { return folder.root() + "/" + name; }
    static LaunchOptions headless() {
        LaunchOptions options;
        options.headless = true;
        options.windowWidth = 108;  // a tenth of the design area, for speed
        options.windowHeight = 192;
        options.language = "en";
        return options;
    }
    static std::string picture(const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }
    // The white bet panel covers the lower left of the table.
    static bool showsPanel(const std::string& file) {
        const engine::Color4B c = engine::Image::load(file).getPixel(5, 135);
        return c.r > 245 && c.g > 245 && c.b > 245;
    }
    // Runs the program; its standard output.
    static std::string run(const LaunchOptions& options, int* status) {
        testing::internal::CaptureStdout();
        *status = DesktopGame::run(options);
        return testing::internal::GetCapturedStdout();
    }
    zbtest::StateFolder folder;
};

TEST_F(ReplayGameTest, EachLevelsGameReplaysWithTheSameResultAndPictures) {
    for (const auto level : {ZBComputerLevel::Level::Normal, ZBComputerLevel::Level::Expert}) {
        const std::string name = ZBComputerLevel::nameOf(level);
        const std::string record = temp(name + ".jsonl");
        LaunchOptions live = headless();
        live.autoplay = true;
        live.seed = 15;
        live.opponent = level;
        live.record = record;
        // The game begins when the built-in player starts it from the title:
        // its start is in the record.
        int status = 0;
        const std::string liveLine = run(live, &status);
        ASSERT_EQ(status, 0) << name;
        GameRecord read;
        std::string error;
        ASSERT_TRUE(GameRecord::load(record, &read, &error)) << error;
        EXPECT_EQ(read.header.opponent, "computer-" + name);
        const double begin = read.header.clock;

        live.record.clear();
        live.screenshots.clear();
        LaunchOptions replay = headless();
        replay.replay = record;
        for (int i = 1; i <= kMoments; ++i) {
            const double moment = i * kMomentStep;
            const std::string at = std::to_string(moment);
            live.screenshots.push_back({begin + moment + kHalfFrame, temp("live-" + at + ".png")});
            replay.screenshots.push_back(
                {kReplayStart + moment + kHalfFrame, temp("replay-" + at + ".png")});
        }
        // The same game again, for its pictures (not recorded this time).
        EXPECT_EQ(run(live, &status), liveLine) << name;
        EXPECT_EQ(status, 0);
        testing::internal::CaptureStderr();
        run(replay, &status);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << name;  // every move made again
        EXPECT_EQ(status, 0);
        int withPanel = 0;
        for (int i = 1; i <= kMoments; ++i) {
            const std::string at = std::to_string(i * kMomentStep);
            const std::string a = picture(temp("live-" + at + ".png"));
            ASSERT_FALSE(a.empty()) << name << " at " << at;
            if (showsPanel(temp("live-" + at + ".png"))) {
                ++withPanel;
                continue;
            }
            EXPECT_TRUE(a == picture(temp("replay-" + at + ".png"))) << name << " at " << at;
        }
        EXPECT_LE(withPanel, kMostWithPanel) << name;
        // Without pictures to take, the replay runs to its end and tells the
        // result line the player did.
        replay.screenshots.clear();
        EXPECT_EQ(run(replay, &status), liveLine) << name;
        EXPECT_EQ(status, 0);
    }
}

TEST_F(ReplayGameTest, AGameKilledMidMatchReplaysToItsLastTextAndEnds) {
    LaunchOptions live = headless();
    live.autoplay = true;
    live.seed = 3;
    live.record = temp("whole.jsonl");
    int status = 0;
    run(live, &status);
    ASSERT_EQ(status, 0);
    // The first 30 lines and half of the next, as a kill leaves them.
    std::ifstream in(live.record);
    std::string text, line;
    for (int i = 0; i < 30 && std::getline(in, line); ++i) text += line + "\n";
    std::getline(in, line);
    text += line.substr(0, line.size() / 2);
    const std::string cut = temp("cut.jsonl");
    std::ofstream(cut) << text;
    GameRecord record;
    std::string error;
    ASSERT_TRUE(GameRecord::load(cut, &record, &error)) << error;
    ASSERT_EQ(record.entries.size(), 29u);
    EXPECT_TRUE(record.cut);

    LaunchOptions replay = headless();
    replay.replay = cut;
    const double end = kReplayStart + record.entries.back().time + 3;
    replay.screenshots = {{end, temp("end.png")}};
    testing::internal::CaptureStderr();
    EXPECT_EQ(run(replay, &status), "no result\n");
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "zanbeck: " + cut + " ends in a damaged line: replayed up to it\n");
    EXPECT_EQ(status, 0);
    // The message window: dark green in the middle of the table.
    const engine::Image shot = engine::Image::load(temp("end.png"));
    ASSERT_FALSE(shot.empty());
    const engine::Color4B middle = shot.getPixel(54, 110);
    EXPECT_LT(middle.r, 60);
}

TEST_F(ReplayGameTest, ARecordThatCannotBeReplayedGivesOneLineAndStatusOne) {
    const std::string newer = temp("newer.jsonl");
    std::ofstream(newer) << R"({"record":"zanbeck-game","format":7,"version":"9","language":"en"})"
                         << "\n";
    LaunchOptions replay = headless();
    replay.replay = newer;
    testing::internal::CaptureStderr();
    int status = 0;
    run(replay, &status);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "zanbeck: cannot replay " + newer +
                  ": made by a newer version of zanbeck (record format 7; this one reads "
                  "format 1)\n");
    EXPECT_EQ(status, 1);
}

}  // namespace
