// The window's remembered settings, the first window's size, and a window
// on SDL's dummy video driver that keeps where it was left.
#include "DesktopWindow.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>

#include "DesktopGame.h"
#include "WindowSlot.h"
#include "engine/Image.h"
#include "scenes/ZBConstant.h"
#include "support/EngineTest.h"
#include "support/StateFolder.h"

namespace {

WindowSettings settings(int x, int y, int width, int height, bool fullscreen) {
    WindowSettings s;
    s.placement = {x, y, width, height};
    s.fullscreen = fullscreen;
    return s;
}

// The negative x in the kept settings is valid and must survive the round trip; only sizes outside
// the limits count as damage.
TEST(WindowSettingsTest, KeptSettingsAreReadBackAndDamagedOnesSetAside) {
    zbtest::StateFolder folder;
    EXPECT_FALSE(WindowSettings::load());
    const WindowSettings kept = settings(-20, 35, 405, 720, true);
    ASSERT_TRUE(kept.save());
    ASSERT_TRUE(WindowSettings::load());
    EXPECT_EQ(*WindowSettings::load(), kept);

    const std::string path = folder.programFolder() + "/window.json";
    // Each text breaks one rule: a missing field, a width too small, a height too large, text for
    // a number, a number for a boolean, and no JSON at all.
    for (const char* damaged : {
             "{\"x\":0,\"y\":0,\"width\":405,\"height\":720}",  // no fullscreen
             "{\"x\":0,\"y\":0,\"width\":40,\"height\":720,\"fullscreen\":false}",
             "{\"x\":0,\"y\":0,\"width\":405,\"height\":99999,\"fullscreen\":false}",
             "{\"x\":\"left\",\"y\":0,\"width\":405,\"height\":720,\"fullscreen\":false}",
             "{\"x\":0,\"y\":0,\"width\":405,\"height\":720,\"fullscreen\":1}",
             "not json",
         }) {
        // Every load moves the bad file away, so each round writes window.json anew.
        std::ofstream(path, std::ios::trunc) << damaged;
        testing::internal::CaptureStderr();
        EXPECT_FALSE(WindowSettings::load()) << damaged;
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << damaged;
        EXPECT_TRUE(std::ifstream(path + ".damaged").good());
    }
}

// The expected heights leave 80 points of the usable height free, within 480 to 960: 736 gives
// 656, 2000 is cut to 960, and 500 would give 420 but is raised to 480. The width is 9/16 of the
// height, so 656 gives 369.
TEST(WindowSettingsTest, FirstWindowFitsTheScreenInTheDesignsShape) {
    const struct {
        int usableHeight, width, height;
    } cases[] = {
        {736, 369, 656},   // a 768-pixel screen less a 32-point panel
        {1040, 540, 960},  // a 1080-pixel screen: the largest first window
        {2000, 540, 960},
        {500, 270, 480},  // never below the smallest size
    };
    for (const auto& c : cases) {
        const auto p = DesktopWindow::firstPlacement(c.usableHeight);
        EXPECT_EQ(p.width, c.width) << c.usableHeight;
        EXPECT_EQ(p.height, c.height) << c.usableHeight;
        EXPECT_EQ(p.x, engine::WindowTarget::Placement::CENTERED);
    }
}

// Options replace only what they name: the size and fullscreen come from the command line while
// the position 10, 20 stays as kept.
TEST(WindowSettingsTest, CommandLineWinsOverTheKeptSettings) {
    const WindowSettings kept = settings(10, 20, 405, 720, false);
    LaunchOptions options;
    EXPECT_EQ(DesktopWindow(options, kept).getSettings(), kept);
    options.windowWidth = 300;
    options.windowHeight = 500;
    options.fullscreen = true;
    EXPECT_EQ(DesktopWindow(options, kept).getSettings(), settings(10, 20, 300, 500, true));
}

// On a 1280 x 800 screen with a 32-point panel at its top: a window never
// opens larger than the usable area nor past its edges, and a second copy
// opens beside the first, or cascaded from it where there is no room.
TEST(WindowSettingsTest, WindowsFitTheScreenAndSecondCopiesOpenAwayFromTheFirst) {
    using P = engine::WindowTarget::Placement;
    const P area{0, 32, 1280, 768};
    const int C = P::CENTERED;
    const struct {
        const char* what;
        P first;
        int slot;
        P opened;
    } cases[] = {
        {"fits as it is", {100, 60, 405, 720}, 0, {100, 60, 405, 720}},
        {"past the bottom", {100, 100, 405, 720}, 0, {100, 80, 405, 720}},
        {"centred stays centred", {C, C, 405, 720}, 0, {C, C, 405, 720}},
        {"--window 900x500 at the right edge", {400, 100, 900, 500}, 0, {380, 100, 900, 500}},
        {"taller than the screen", {C, C, 900, 2000}, 0, {C, C, 900, 728}},
        {"wider than the screen", {0, 40, 2000, 600}, 0, {0, 40, 1280, 600}},
        {"above the panel", {10, 0, 405, 720}, 0, {10, 32, 405, 720}},
        {"second copy beside a centred first", {C, C, 405, 720}, 1, {866, 56, 405, 720}},
        {"third copy left of it", {C, C, 405, 720}, 2, {8, 56, 405, 720}},
        {"fourth copy cascaded", {C, C, 405, 720}, 3, {485, 56, 405, 720}},
        {"second copy left of one at the right", {860, 40, 405, 720}, 1, {431, 40, 405, 720}},
        {"no room beside: cascaded", {100, 40, 900, 500}, 1, {148, 88, 900, 500}},
    };
    for (const auto& c : cases) {
        const P p = DesktopWindow::fitInto(DesktopWindow::cascade(c.first, area, c.slot), area);
        EXPECT_EQ(p.x, c.opened.x) << c.what;
        EXPECT_EQ(p.y, c.opened.y) << c.what;
        EXPECT_EQ(p.width, c.opened.width) << c.what;
        EXPECT_EQ(p.height, c.opened.height) << c.what;
    }
}

TEST(WindowSlotTest, EachRunningCopyTakesTheLowestFreeSlot) {
    zbtest::StateFolder folder;
    std::optional<WindowSlot> first(std::in_place), second(std::in_place);
    EXPECT_EQ(first->index(), 0);
    EXPECT_EQ(second->index(), 1);
    first.reset();  // the first copy quits: its slot is free again
    WindowSlot third;
    EXPECT_EQ(third.index(), 0);
    // Only the first copy's window keeps its place.
    EXPECT_EQ(DesktopWindow(LaunchOptions(), std::nullopt, 1).getSettings().placement.width,
              DesktopWindow(LaunchOptions(), std::nullopt, 0).getSettings().placement.width);
}

class DesktopWindowTest : public zbtest::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        // SDL reads this variable when its video part starts, so it has to be set before a test
        // opens a window.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
    }
    void TearDown() override {
        unsetenv("SDL_VIDEODRIVER");
        EngineTest::TearDown();
    }
    // Lives as long as the fixture, so what remember() writes is found by a later load() in the
    // same test.
    zbtest::StateFolder folder;
};

// The inner block destroys the window and its DesktopWindow before the settings are loaded, so the
// size checked afterwards can come only from the file.
TEST_F(DesktopWindowTest, WindowOpensAsKeptAndKeepsItsLastSize) {
    {
        DesktopWindow desktop(LaunchOptions(), settings(0, 0, 400, 700, false));
        std::unique_ptr<engine::WindowTarget> window = desktop.open();
        ASSERT_TRUE(window);
        EXPECT_EQ(window->getPlacement().width, 400);
        EXPECT_EQ(window->getPlacement().height, 700);
        EXPECT_TRUE(window->setIcon(DesktopWindow::kIcon));
        testing::internal::CaptureStderr();
        // A missing icon is no reason to stop: the call returns false and names the file on
        // stderr.
        EXPECT_FALSE(window->setIcon("no-such-icon.png"));
        EXPECT_NE(testing::internal::GetCapturedStderr().find("no-such-icon.png"),
                  std::string::npos);
        // Must be called while the window is still open, as its last placement is what gets kept.
        desktop.remember();
    }
    const auto kept = WindowSettings::load();
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->placement.width, 400);
    EXPECT_EQ(kept->placement.height, 700);
    EXPECT_FALSE(kept->fullscreen);
}

TEST_F(DesktopWindowTest, AKeptSizeLargerThanTheScreenStartsAfresh) {
    int width = 0, height = 0;
    ASSERT_TRUE(engine::WindowTarget::getUsableDisplaySize(&width, &height));
    // One point too wide is enough to drop the kept size, even though the height fits. The new
    // size is then worked out from the usable height, as for a first window.
    const WindowSettings kept = settings(0, 0, width + 1, height, false);
    const WindowSettings opened = DesktopWindow(LaunchOptions(), kept).getSettings();
    EXPECT_EQ(opened.placement.height, DesktopWindow::firstPlacement(height).height);
    EXPECT_LE(opened.placement.width, width);
}

TEST(DesktopLetterboxTest, BordersBesideTheTableHaveTheTablesColour) {
    // The process id in the name keeps test runs at the same time from overwriting each other's
    // picture.
    const std::string shot =
        ::testing::TempDir() + "zbletterbox-" + std::to_string(getpid()) + ".png";
    LaunchOptions options;
    options.headless = true;
    options.windowWidth = 192;  // wider than the table: bars left and right
    options.windowHeight = 108;
    options.screenshots = {{0, shot}};
    ASSERT_EQ(DesktopGame::run(options), 0);
    const engine::Image image = engine::Image::load(shot);
    ASSERT_FALSE(image.empty());
    // At a height of 108 a 9:16 table is about 61 wide, which leaves some 65 pixels on each side,
    // so the first and last columns lie well inside the bars.
    for (int x : {0, 191}) {
        const engine::Color4B c = image.getPixel(x, 54);
        EXPECT_EQ(c.r, ZBConstant::kTableColor.r) << x;
        EXPECT_EQ(c.g, ZBConstant::kTableColor.g) << x;
        EXPECT_EQ(c.b, ZBConstant::kTableColor.b) << x;
    }
    std::remove(shot.c_str());
}

}  // namespace
