#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "PhoneSurface.h"
#include "engine/NodeTouch.h"
#include "platform/JavaActivity.h"
#include "scenes/SceneTest.h"

namespace {

using zanbeck::PhoneSurface;

class PhoneSurfaceTest : public zbtest::SceneTest {
  protected:
    void SetUp() override {
        SceneTest::SetUp();
        for (const char* method : {"start", "adPlay"}) {
            // The handler captures method by value, since the loop variable is gone by the time
            // the surface calls it.
            registry().registerStaticMethod(zanbeck::kJavaActivityClass, method, "()V",
                                            [this, method](const engine::JavaArguments&) {
                                                calls.push_back(method);
                                                return engine::JavaValue{};
                                            });
        }
    }
    void TearDown() override {
        engine::Device::setLanguageOverride("");
        SceneTest::TearDown();
    }

    std::vector<std::string> calls;
};

TEST_F(PhoneSurfaceTest, TheFirstSurfaceLaunchesTheAppAndLaterOnesOnlyResize) {
    PhoneSurface surface;
    surface.frame(zbtest::kFrame);  // nothing before the launch
    surface.pause();
    EXPECT_EQ(director()->getTotalFrames(), 0u);
    // A zero width is refused and leaves the surface unstarted, so the valid start below still
    // counts as the launch.
    EXPECT_FALSE(surface.start(0, 960, "en"));
    EXPECT_FALSE(surface.isStarted());

    ASSERT_TRUE(surface.start(540, 960, "ko_KR"));
    EXPECT_EQ(calls, (std::vector<std::string>{"start", "adPlay"}));
    EXPECT_EQ(engine::Device::getLanguageCode(), engine::Device::LANGUAGE_KOREAN);
    EXPECT_TRUE(director()->isAnimating());
    EXPECT_TRUE(surface.start(270, 480, "en"));
    EXPECT_TRUE(surface.resize(300, 480));
    EXPECT_FALSE(surface.resize(-1, 480));
    EXPECT_EQ(calls.size(), 2u);
}

// No screen is this big: a frame of 46341 x 46341 pixels would take 8 GiB.
TEST_F(PhoneSurfaceTest, SizesNoScreenHasAreRefusedAndTheOldSurfaceKept) {
    const struct {
        int width, height;
    } refused[] = {{0, 0},      {-1, 960},      {540, -960},       {8193, 960},
                   {540, 8193}, {46341, 46341}, {1 << 30, 1 << 30}};
    PhoneSurface surface;
    for (const auto& size : refused)
        EXPECT_FALSE(surface.start(size.width, size.height, "en"))
            << size.width << "x" << size.height;
    EXPECT_FALSE(surface.isStarted());

    ASSERT_TRUE(surface.start(54, 96, "en"));
    const engine::RenderTarget* kept = director()->getRenderTarget();
    for (const auto& size : refused) {
        EXPECT_FALSE(surface.resize(size.width, size.height)) << size.width << "x" << size.height;
        EXPECT_EQ(director()->getRenderTarget(), kept);
    }
    surface.frame(zbtest::kFrame);
    EXPECT_EQ(director()->getTotalFrames(), 1u);
    EXPECT_TRUE(surface.resize(PhoneSurface::kMaxSide, 1));  // the largest side still fits
    EXPECT_NE(director()->getRenderTarget(), kept);
}

TEST_F(PhoneSurfaceTest, FramesStepTheClockUntilPausedAndBadTimesAreDropped) {
    PhoneSurface surface;
    ASSERT_TRUE(surface.start(54, 96, "en"));
    surface.frame(0.5);  // a stall is cut to the longest frame
    EXPECT_DOUBLE_EQ(director()->getTotalTime(), engine::Application::MAX_FRAME_STEP);
    for (double bad : {-1.0, std::nan(""), std::numeric_limits<double>::infinity()})
        surface.frame(bad);
    // Still the one frame from the stall: a bad time does not step the director at all.
    EXPECT_EQ(director()->getTotalFrames(), 1u);

    surface.pause();
    surface.frame(zbtest::kFrame);
    EXPECT_EQ(director()->getTotalFrames(), 1u);
    surface.resume();
    surface.frame(zbtest::kFrame);
    EXPECT_EQ(director()->getTotalFrames(), 2u);
}

TEST_F(PhoneSurfaceTest, TouchesInSurfacePixelsReachTheDesignArea) {
    PhoneSurface surface;
    // 600 x 960 pixels: the design area is shown at half size, 30 pixels in.
    ASSERT_TRUE(surface.start(600, 960, "en"));
    engine::Layer* layer = onStage(engine::Layer::create());
    std::vector<std::string> seen;
    engine::TouchListener* listener = engine::attachTouchListener(layer, true);
    const auto note = [&seen](const char* what, engine::Touch* touch) {
        const engine::Vec2 at = touch->getLocation();
        seen.push_back(std::string(what) + " " + std::to_string(touch->getId()) + " " +
                       std::to_string(std::lround(at.x)) + "," + std::to_string(std::lround(at.y)));
    };
    // The comma operator notes the touch first and then returns true, as this callback must give a
    // bool.
    listener->onTouchBegan = [note](engine::Touch* t) { return note("began", t), true; };
    listener->onTouchMoved = [note](engine::Touch* t) { note("moved", t); };
    listener->onTouchEnded = [note](engine::Touch* t) { note("ended", t); };
    listener->onTouchCancelled = [note](engine::Touch* t) { note("cancelled", t); };

    // Pixel y runs down while design y runs up. With scale one half and a margin of 30, x is (300
    // - 30) * 2 = 540 and y is (960 - 480) * 2 = 960.
    surface.touch(PhoneSurface::kActionDown, 0, 30 + 270, 960 - 480);
    surface.touch(PhoneSurface::kActionPointerDown, 1, 30, 960);
    surface.touch(PhoneSurface::kActionMove, 0, 30 + 540, 0);
    surface.touch(PhoneSurface::kActionPointerUp, 1, 30, 960);
    surface.touch(7, 0, 0, 0);  // hover: not a touch
    // Touch 1 has already ended, so only touch 0 is cancelled. It is reported at its last place,
    // 1080,1920, not at the 0,0 passed here.
    surface.touch(PhoneSurface::kActionCancel, 0, 0, 0);
    EXPECT_EQ(seen, (std::vector<std::string>{"began 0 540,960", "began 1 0,0", "moved 0 1080,1920",
                                              "ended 1 0,0", "cancelled 0 1080,1920"}));
    engine::detachTouchListener(&listener);
}

}  // namespace
