/*
 * Requests scene changes from the director and checks that they wait for the next frame, what
 * becomes of the scene that leaves, and whether its time goes on. A replaced scene is cleaned up
 * and freed, while one covered by a push is kept and paused until the pop. Timers on the scenes
 * show whether time reaches them.
 */
#include "support/EngineTest.h"

using namespace engine;
using zbtest::EngineTest;
using zbtest::TrackedNode;

using DirectorTest = EngineTest;

TEST_F(DirectorTest, SceneChangesApplyAtTheStartOfTheNextFrame) {
    Scene* title = Scene::create();
    director()->runWithScene(title);
    EXPECT_EQ(director()->getRunningScene(), nullptr);
    frame();
    EXPECT_EQ(director()->getRunningScene(), title);
    EXPECT_TRUE(title->isRunning());
}

TEST_F(DirectorTest, ReplacedSceneIsCleanedUpAndFreed) {
    bool oldDestroyed = false;
    Scene* old = startScene();
    old->addChild(TrackedNode::create(&oldDestroyed));
    int fired = 0;
    old->scheduleOnce([&] { ++fired; }, 0.5f, "late");

    director()->replaceScene(Scene::create());
    frame();
    EXPECT_TRUE(oldDestroyed);
    // The old scene's timer was due at 0.5 s, so a full second would reveal it if it had survived.
    advance(1.0);
    EXPECT_EQ(fired, 0);
}

TEST_F(DirectorTest, PushedOverSceneWaitsAndComesBackOnPop) {
    Scene* bottom = startScene();
    int fired = 0;
    bottom->scheduleOnce([&] { ++fired; }, 0.1f, "t");
    Scene* top = Scene::create();
    director()->pushScene(top);
    frame();
    EXPECT_EQ(director()->getRunningScene(), top);
    EXPECT_FALSE(bottom->isRunning());
    EXPECT_EQ(director()->getSceneStackSize(), 2u);
    advance(1.0);
    EXPECT_EQ(fired, 0);

    director()->popScene();
    frame();
    EXPECT_EQ(director()->getRunningScene(), bottom);
    // The covered scene gained nothing from the second above, so its timer still needs its whole
    // 0.1 s.
    advance(0.1);
    EXPECT_EQ(fired, 1);
}

TEST_F(DirectorTest, SeveralChangesInOneFrameEndOnTheLast) {
    startScene();
    bool skippedDestroyed = false;
    Scene* skipped = Scene::create();
    skipped->addChild(TrackedNode::create(&skippedDestroyed));
    // This scene is superseded before any frame runs, so it never gets on stage, yet it must still
    // be freed.
    director()->replaceScene(skipped);
    Scene* last = Scene::create();
    director()->replaceScene(last);
    frame();
    EXPECT_EQ(director()->getRunningScene(), last);
    EXPECT_TRUE(skippedDestroyed);
}

TEST_F(DirectorTest, StoppedFrameLoopFreezesTime) {
    Scene* scene = startScene();
    int fired = 0;
    scene->scheduleOnce([&] { ++fired; }, 0.1f, "t");
    director()->stopAnimation();
    // While the loop is stopped this second adds no time; after the restart the timer still needs
    // its full 0.1 s.
    advance(1.0);
    EXPECT_EQ(fired, 0);
    director()->startAnimation();
    advance(0.1);
    EXPECT_EQ(fired, 1);
}
