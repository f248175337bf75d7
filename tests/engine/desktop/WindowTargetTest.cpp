// The desktop window on SDL's dummy video driver.
#include "support/DrawingTest.h"

using namespace engine;

using WindowTargetTest = zbtest::DrawingTest;

// Leaving fullscreen gives the window back the size and place it had, also
// where no window manager restores them.
TEST_F(WindowTargetTest, FullscreenGivesBackTheWindowedSize) {
    WindowTarget::Placement placement;
    placement.x = 40;
    placement.y = 30;
    placement.width = 300;
    placement.height = 500;
    auto window = WindowTarget::create("fullscreen", placement);
    ASSERT_TRUE(window);
    window->setFullscreen(true);
    ASSERT_TRUE(window->isFullscreen());
    window->setFullscreen(false);
    EXPECT_FALSE(window->isFullscreen());
    const WindowTarget::Placement back = window->getPlacement();
    EXPECT_EQ(back.width, 300);
    EXPECT_EQ(back.height, 500);
    EXPECT_EQ(back.x, 40);
    EXPECT_EQ(back.y, 30);
}
