/*
 * Checks the window layer on three levels: where its parts land for a given size, which texts and
 * font sizes it starts with and takes on, and how it handles touches. The first two tests only
 * create a window and read its children back, while the touch test needs a running scene, with a
 * second listener on that scene counting what gets past the window. Taps are given in scene
 * coordinates, so the window's own position has to be added to the button's.
 */
#include "100VEK/VEKMenuItem.h"
#include "SceneTest.h"
#include "scenes/ZBWindowLayer.h"

namespace {

using WindowLayerTest = zbtest::SceneTest;

TEST_F(WindowLayerTest, LayoutFollowsTheSize) {
    struct Case {
        engine::Size size;
        engine::Vec2 title, message;
        engine::Size messageBox;
    };
    // The expected values follow fixed margins: the title hangs 120 below the top, the message 320
    // below it, and the message box is 180 narrower and 320 lower than the window. For 900 x 700
    // that gives 700 - 120 = 580, 700 - 320 = 380 and a box of 720 x 380.
    const Case cases[] = {
        {{1080, 1920}, {540, 1800}, {540, 1600}, {900, 1600}},  // as created
        {{900, 700}, {450, 580}, {450, 380}, {720, 380}},
        {{900, 800}, {450, 680}, {450, 480}, {720, 480}},
    };
    for (const Case& c : cases) {
        ZBWindowLayer* window = ZBWindowLayer::create();
        // The case that already has the created size skips the call, so it tests the layout made
        // by create() alone.
        if (c.size != window->getContentSize()) window->setContentSize(c.size);
        const std::string what =
            std::to_string(int(c.size.width)) + "x" + std::to_string(int(c.size.height));
        EXPECT_EQ(window->getFrame()->getPosition(),
                  engine::Vec2(c.size.width / 2, c.size.height / 2))
            << what;
        EXPECT_EQ(window->getFrame()->getContentSize(), c.size) << what;
        EXPECT_EQ(window->getTitleLabel()->getPosition(), c.title) << what;
        EXPECT_EQ(window->getTitleLabel()->getAnchorPoint(), engine::Vec2(0.5f, 1)) << what;
        EXPECT_EQ(window->getMessageLabel()->getPosition(), c.message) << what;
        EXPECT_EQ(window->getMessageLabel()->getAnchorPoint(), engine::Vec2(0.5f, 1)) << what;
        EXPECT_EQ(window->getMessageLabel()->getDimensions(), c.messageBox) << what;
        // The button keeps its height of 180 above the bottom edge whatever the window's height;
        // only its x follows the width.
        EXPECT_EQ(window->getButton()->getPosition(), engine::Vec2(c.size.width / 2, 180)) << what;
    }
}

TEST_F(WindowLayerTest, TextsAndSizes) {
    ZBWindowLayer* window = ZBWindowLayer::create();
    EXPECT_EQ(window->getButton()->getLabel()->getString(), "Back");
    EXPECT_EQ(window->getButton()->getLabel()->getFontSize(), 64);
    EXPECT_EQ(window->getButton()->getTag(), 0);
    EXPECT_EQ(window->getMessageLabel()->getHorizontalAlignment(), engine::TextHAlignment::Left);
    EXPECT_EQ(window->getTitleLabel()->getTextColor(), engine::Color4B(255, 255, 255, 255));
    window->setTitle("Disconnectd");
    window->setMessage("line\n\nline");
    window->setButtonText("Close");
    window->setFontSize(120);
    EXPECT_EQ(window->getTitleLabel()->getString(), "Disconnectd");
    EXPECT_EQ(window->getMessageLabel()->getString(), "line\n\nline");
    EXPECT_EQ(window->getButton()->getLabel()->getString(), "Close");
    EXPECT_EQ(window->getTitleLabel()->getFontSize(), 120);
    // setFontSize(120) reaches the title only, so the message must still have its initial 40.
    EXPECT_EQ(window->getMessageLabel()->getFontSize(), 40);
}

TEST_F(WindowLayerTest, SwallowsTouchesOutsideItsButtonUntilRemoved) {
    engine::Scene* scene = startScene();
    int below = 0;
    engine::TouchListener* under = engine::TouchListener::create();
    // Counts the touch and claims it, so below rises once for a tap that the window lets through.
    under->onTouchBegan = [&](engine::Touch*) { return ++below, true; };
    touches().addEventListenerWithSceneGraphPriority(under, scene);

    ZBWindowLayer* window = ZBWindowLayer::create();
    window->setContentSize(engine::Size(900, 800));
    window->setPosition(90, 560);
    scene->addChild(window);
    // The window's corner is at (90, 560) and the button at (450, 180) inside it, which makes
    // (540, 740) in the scene.
    const engine::Vec2 button(540, 560 + 180);

    tap(engine::Vec2(10, 10));  // outside the window too: still taken
    tap(button);                // no action set: nothing, the window stays
    EXPECT_EQ(below, 0);
    EXPECT_EQ(window->getParent(), scene);

    int pressed = 0;
    window->setButtonFunc([&] {
        ++pressed;
        window->removeFromParent();
    });
    // This point lies inside the window, 640 above its lower edge, but well off the button at 180.
    tap(engine::Vec2(540, 1200));
    EXPECT_EQ(pressed, 0);
    tap(button);
    EXPECT_EQ(pressed, 1);
    frame();  // the window is gone
    tap(engine::Vec2(10, 10));
    EXPECT_EQ(below, 1);
}

}  // namespace
