// The application's life cycle and its headless run, and the fit of the
// design area on a surface.
#include <memory>
#include <string>
#include <vector>

#include "support/DrawingTest.h"

using namespace engine;
using zbtest::DrawingTest;

namespace {
struct FitCase {
    Size design;
    int width, height;
    Vec2 pixel, expected;
};
void PrintTo(const FitCase& c, std::ostream* os) {
    *os << c.width << "x" << c.height << " at " << c.pixel.x << "," << c.pixel.y;
}
class ViewportTest : public ::testing::TestWithParam<FitCase> {};
}  // namespace

TEST_P(ViewportTest, MapsSurfacePixelsToDesignPointsAndBack) {
    const FitCase& c = GetParam();
    const Viewport fit = Viewport::showAll(c.design, c.width, c.height);
    const Vec2 design = fit.toDesign(c.pixel);
    EXPECT_NEAR(design.x, c.expected.x, 1e-3);
    EXPECT_NEAR(design.y, c.expected.y, 1e-3);
    const Vec2 back = fit.toPixels(design);
    EXPECT_NEAR(back.x, c.pixel.x, 1e-3);
    EXPECT_NEAR(back.y, c.pixel.y, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(
    ShowAll, ViewportTest,
    ::testing::Values(
        FitCase{{1080, 1920}, 540, 960, {0, 0}, {0, 1920}},  // same shape, half size
        FitCase{{1080, 1920}, 540, 960, {270, 480}, {540, 960}},
        FitCase{{1080, 1920}, 1920, 1080, {960, 540}, {540, 960}},          // bars left and right
        FitCase{{1080, 1920}, 1920, 1080, {656.25f, 0}, {0, 1920}},         // left edge of the area
        FitCase{{1080, 1920}, 1080, 3840, {0, 960}, {0, 1920}},             // bars above and below
        FitCase{{1080, 1920}, 1920, 1080, {10, 540}, {-1148.889f, 960}}));  // in the left bar

namespace {
class TestApp : public Application {
  public:
    bool applicationDidFinishLaunching() override { return launches; }
    bool launches = true;
};
}  // namespace

using RunTest = DrawingTest;

TEST_F(RunTest, HeadlessRunsFixedFramesUntilTheCallbackStopsIt) {
    TestApp app;
    app.setTarget(OffscreenTarget::create(54, 96));
    std::vector<double> times;
    app.setFrameCallback([&](double t) {
        times.push_back(t);
        return t < 0.5 - 1e-9;
    });
    EXPECT_EQ(app.runHeadless(), 0);
    ASSERT_EQ(times.size(), 30u);
    EXPECT_NEAR(times.front(), 1.0 / 60, 1e-6);
    EXPECT_NEAR(times.back(), 0.5, 1e-5);

    TestApp failing;
    failing.launches = false;
    EXPECT_EQ(failing.runHeadless(), 1);
}

TEST_F(RunTest, AViewComesFromThePlatformsFactoryWhenOneIsInstalled) {
    EXPECT_EQ(Application::createView("none yet"), nullptr);
    std::vector<std::string> titles;
    Application::setViewFactory([&titles](const std::string& title) {
        titles.push_back(title);
        return std::unique_ptr<DrawingTarget>(OffscreenTarget::create(54, 96));
    });
    const std::unique_ptr<DrawingTarget> view = Application::createView("Game");
    Application::setViewFactory(nullptr);
    EXPECT_NE(view, nullptr);
    EXPECT_EQ(titles, std::vector<std::string>{"Game"});
    EXPECT_EQ(Application::createView("gone"), nullptr);
}
