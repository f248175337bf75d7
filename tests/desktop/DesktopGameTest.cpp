/*
 * Runs the desktop game headless through DesktopGame::run and judges it by the return value, the
 * error output and the picture files it leaves. Small windows keep the runs short.
 */
#include <unistd.h>

#include <cstdio>

#include "DesktopGame.h"
#include "engine/Image.h"
#include "support/EngineTest.h"

namespace {

class DesktopGameTest : public zbtest::EngineTest {
  protected:
    static std::string temp(const std::string& name) {
        return ::testing::TempDir() + "zbgame-" + std::to_string(getpid()) + "-" + name;
    }
};

TEST_F(DesktopGameTest, HeadlessRunWritesTheTitleAtTheGivenTimes) {
    LaunchOptions options;
    options.headless = true;
    options.windowWidth = 108;  // a tenth of the design area, for speed
    options.windowHeight = 192;
    options.language = "en";
    // The later time is listed first, so the pictures must not depend on the order of the list. No
    // quit time is set: the run ends by itself after its last picture.
    options.screenshots = {{0.5, temp("late.png")}, {0, temp("first.png")}};
    EXPECT_EQ(DesktopGame::run(options), 0);
    for (const char* name : {"first.png", "late.png"}) {
        const engine::Image shot = engine::Image::load(temp(name));
        EXPECT_EQ(shot.getWidth(), 108) << name;
        EXPECT_EQ(shot.getHeight(), 192) << name;
        // The title scene is up from the first frame: the light felt, not
        // the black of an empty frame.
        const engine::Color4B corner = shot.getPixel(54, 40);
        // A green above 120 rules out black without fixing the exact shade.
        EXPECT_GT(corner.g, 120) << name;
        std::remove(temp(name).c_str());
    }
}

TEST_F(DesktopGameTest, ScreenshotAfterTheEndIsAnError) {
    LaunchOptions options;
    options.headless = true;
    options.windowWidth = 54;
    options.windowHeight = 96;
    options.quitAfter = 0.2;
    // Due at 1 second, but the run ends at 0.2, so the picture is never taken.
    options.screenshots = {{1, temp("never.png")}};
    EXPECT_EQ(DesktopGame::run(options), 1);
    EXPECT_TRUE(engine::Image::load(temp("never.png")).empty());
}

TEST_F(DesktopGameTest, AScreenshotThatCannotBeWrittenFailsTheRunAndSaysWhy) {
    LaunchOptions options;
    options.headless = true;
    options.windowWidth = 54;
    options.windowHeight = 96;
    // /dev/full can be opened but refuses the data written to it, so the failure comes from
    // writing and not from opening.
    options.screenshots = {{0.1, "/dev/full"}, {0.2, temp("after.png")}};
    testing::internal::CaptureStderr();
    EXPECT_EQ(DesktopGame::run(options), 1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "engine: cannot write the screenshot \"/dev/full\": No space left on device\n");
    // The run goes on to its other pictures.
    EXPECT_FALSE(engine::Image::load(temp("after.png")).empty());
    std::remove(temp("after.png").c_str());
}

}  // namespace
