// The replay's controls on a recorded game: the next move comes at once,
// going back starts the match again, faster runs more game time a frame,
// pausing stops the clock, and the table's own buttons take no tap.
#include "ReplaySession.h"

#include <gtest/gtest.h>

#include "DesktopGame.h"
#include "GameReplay.h"
#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/WindowLoop.h"
#include "scenes/ZBPlayLayer.h"
#include "support/EngineTest.h"
#include "support/StateFolder.h"

namespace {

constexpr float kStep = float(engine::Application::HEADLESS_STEP);

class ReplaySessionTest : public zbtest::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        LaunchOptions live;
        live.headless = true;
        live.autoplay = true;
        live.seed = 15;
        live.language = "en";
        live.record = folder.root() + "/game.jsonl";
        testing::internal::CaptureStdout();
        ASSERT_EQ(DesktopGame::run(live), 0);
        testing::internal::GetCapturedStdout();
        std::string error;
        ASSERT_TRUE(GameRecord::load(live.record, &record, &error)) << error;
    }
    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine::Director::getInstance()->mainLoop(kStep);
            session.afterFrame();
        }
    }
    double time() const { return session.getReplay()->getTime(); }
    static engine::KeyPress key(const char* name) { return engine::KeyPress{name, false}; }

    zbtest::StateFolder folder;
    GameRecord record;
    ReplaySession session;
};

TEST_F(ReplaySessionTest, ControlsMoveThroughTheRecordedGame) {
    ASSERT_TRUE(session.start(record));
    frames(1);
    ASSERT_TRUE(session.isRunning());
    const GameRecord::Summary summary = record.summarize();
    ASSERT_GE(summary.deals.size(), 2u);

    // The next move at once: the wait before the first deal is skipped.
    frames(static_cast<int>(summary.deals[0] / kStep) - 10);
    const double before = time();
    EXPECT_TRUE(session.handleKey(key("N")));
    frames(1);
    EXPECT_GT(time(), before);
    EXPECT_LE(time(), session.getReplay()->getNextTime() + 0.1);

    // Faster: 2 times the game time a frame.
    EXPECT_TRUE(session.handleKey(key("F")));
    const double fast = time();
    frames(30);
    EXPECT_NEAR(time() - fast, 60 * kStep, 2 * kStep);
    EXPECT_TRUE(session.handleKey(key("F")));
    EXPECT_TRUE(session.handleKey(key("F")));
    EXPECT_TRUE(session.handleKey(key("F")));  // 4, 8, then as played again
    EXPECT_EQ(session.getSpeed(), 1);

    // Into the second match, then back to its start: a new table, run
    // to half a second before its deal.
    while (time() < summary.deals[1] + 2) frames(1);
    const GameReplay* old = session.getReplay();
    const int chips = old->getTable()->getMyCoin();
    EXPECT_TRUE(session.handleKey(key("R")));
    frames(2);
    EXPECT_NE(session.getReplay(), old);
    EXPECT_NEAR(time(), summary.deals[1] - 0.5, 2 * kStep);
    // The second match's antes have not left the player's pile yet.
    EXPECT_EQ(session.getReplay()->getTable()->getMyCoin(), chips + 1);

    // Pausing stops the clock; the keys the table would use do nothing.
    EXPECT_TRUE(session.handleKey(key("Space")));
    EXPECT_TRUE(session.isPaused());
    const double paused = time();
    engine::Director::getInstance()->mainLoop(kStep);
    EXPECT_EQ(time(), paused);
    EXPECT_TRUE(session.handleKey(key("B")));   // taken, and nothing done
    EXPECT_FALSE(session.handleKey(key("M")));  // the program's own
    EXPECT_FALSE(session.isPaused());           // which needs the clock
}

TEST_F(ReplaySessionTest, TheRecordPlaysToItsEndAndMakesEveryMoveAgain) {
    ASSERT_TRUE(session.start(record));
    frames(1);
    const double end = record.entries.back().time + 10;
    while (session.isRunning() && !session.isOver() && time() < end) frames(1);
    EXPECT_TRUE(session.isOver());
    EXPECT_EQ(session.getReplay()->getMismatches(), 0);
    size_t sent = 0;
    for (const GameRecord::Entry& entry : record.entries) sent += entry.sent;
    EXPECT_EQ(session.getReplay()->getSent().size(), sent);
    EXPECT_TRUE(session.showCards());
}

}  // namespace
