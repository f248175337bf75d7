#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "support/EngineTest.h"

using namespace engine;
using zbtest::EngineTest;
using zbtest::TrackedNode;

using ActionTest = EngineTest;

TEST_F(ActionTest, DelayFiresInTheFrameThatCrossesItsTime) {
    Scene* scene = startScene();
    int firedAtFrame = -1;
    int frameNumber = 0;
    scene->runAction(
        Sequence::create({Delay::create(0.2f), Call::create([&] { firedAtFrame = frameNumber; })}));
    // The callback reads the loop counter, so it records the number of the frame in progress.
    // Going on to 20 would let a second firing overwrite the 12.
    for (frameNumber = 1; frameNumber <= 20; ++frameNumber) frame();
    EXPECT_EQ(firedAtFrame, 12);  // 12 frames of 1/60 s make 0.2 s
}

TEST_F(ActionTest, ScheduleOnceFiresOnTimeAndAgainReplaces) {
    Scene* scene = startScene();
    std::vector<std::string> fired;
    scene->scheduleOnce([&] { fired.push_back("first"); }, 0.1f, "k");
    // The same key replaces the first callback. That one was due after 6 frames, so an empty list
    // after 11 shows that it is gone, and the second comes in frame 12.
    scene->scheduleOnce([&] { fired.push_back("second"); }, 0.2f, "k");
    EXPECT_TRUE(scene->isScheduled("k"));
    frames(11);
    EXPECT_TRUE(fired.empty());
    frame();
    EXPECT_EQ(fired, (std::vector<std::string>{"second"}));
    EXPECT_FALSE(scene->isScheduled("k"));

    scene->scheduleOnce([&] { fired.push_back("never"); }, 0.1f, "gone");
    scene->unschedule("gone");
    // Ten frames are about 0.17 s, well past the 0.1 s at which the unscheduled callback was due.
    frames(10);
    EXPECT_EQ(fired.size(), 1u);
}

TEST_F(ActionTest, WorkAddedDuringAFrameStartsCountingInTheNext) {
    // A step scheduled from another node's step must not gain that frame's
    // time, whichever node ticks first.
    Scene* scene = startScene();
    Node* late = Node::create();
    scene->addChild(late);
    int firedAt = -1, frameNumber = 0;
    // The outer delay of 0 fires in frame 1. Were that frame's time credited to the inner 0.05 s,
    // it would fire in frame 3 and not 4.
    scene->scheduleOnce([&] { late->scheduleOnce([&] { firedAt = frameNumber; }, 0.05f, "x"); }, 0,
                        "start");
    for (frameNumber = 1; frameNumber <= 10; ++frameNumber) frame();
    EXPECT_EQ(firedAt, 4);  // scheduled in frame 1, 3 frames of 1/60 s later
}

// Delayed steps wait in one queue of due times: steps on many nodes fire in
// the frame that crosses their time, those due in one frame in the order
// their nodes came on stage (not the order they were asked for), and the
// jumping clock goes from one to the next with nothing due in between.
TEST_F(ActionTest, DelayedStepsOnManyNodesFireOnTimeInStageOrder) {
    Scene* scene = startScene();
    std::vector<Node*> nodes;
    for (int i = 0; i < 4; ++i) {
        nodes.push_back(Node::create());
        scene->addChild(nodes.back());
    }
    std::vector<std::string> log;
    auto ask = [&] {
        nodes[3]->scheduleOnce([&] { log.push_back("3"); }, 0.5f, "k");
        nodes[2]->runAction(CallAfter::create(0.1f, [&] { log.push_back("2"); }));
        nodes[0]->runAction(CallAfter::create(0.5f, [&] { log.push_back("0"); }));
        nodes[1]->scheduleOnce([&] { log.push_back("1"); }, 0.1f, "k");
    };
    ask();
    frames(5);
    EXPECT_TRUE(log.empty());
    frame();  // 6 frames of 1/60 s make 0.1 s
    EXPECT_EQ(log, (std::vector<std::string>{"1", "2"}));
    frames(24);
    EXPECT_EQ(log, (std::vector<std::string>{"1", "2", "0", "3"}));
    EXPECT_TRUE(std::isinf(director()->getTimeToNextEvent()));

    log.clear();
    ask();
    const unsigned long before = director()->getTotalFrames();
    while (std::isfinite(director()->getTimeToNextEvent()))
        frame(float(director()->getTimeToNextEvent()));
    EXPECT_EQ(log, (std::vector<std::string>{"1", "2", "0", "3"}));
    EXPECT_EQ(director()->getTotalFrames() - before, 2u);
}

TEST_F(ActionTest, SequenceHandsLeftoverTimeToTheNextStep) {
    Scene* scene = startScene();
    Node* node = Node::create();
    scene->addChild(node);
    node->runAction(Sequence::create(
        {MoveTo::create(0.1f, Vec2(100, 0)), MoveTo::create(0.1f, Vec2(100, 100))}));
    // One long frame spans both moves: 0.1 s finishes the first and the other 0.05 s takes the
    // second halfway, to y = 50. If the leftover were lost, y would still be 0.
    frame(0.15f);
    EXPECT_FLOAT_EQ(node->getPositionX(), 100);
    EXPECT_NEAR(node->getPositionY(), 50, 1e-3);
    frame(0.05f);
    EXPECT_FLOAT_EQ(node->getPositionY(), 100);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, IntervalActionsInterpolateFromWhereTheyStart) {
    Scene* scene = startScene();
    Node* node = Node::create();
    node->setOpacity(0);
    scene->addChild(node);
    node->runAction(FadeIn::create(0.2f));
    node->runAction(ScaleTo::create(0.2f, 2.0f, 3.0f));
    // Half of 0.2 s has passed: opacity is near 127.5 of 255, hence the tolerance of 1, and the
    // scales are halfway from 1 to 2 and from 1 to 3.
    advance(0.1);
    EXPECT_NEAR(node->getOpacity(), 128, 1);
    EXPECT_NEAR(node->getScaleX(), 1.5f, 1e-3);
    EXPECT_NEAR(node->getScaleY(), 2.0f, 1e-3);
    advance(0.1);
    EXPECT_EQ(node->getOpacity(), 255);
    // With a duration of 0 there is no fraction to interpolate by, so the end value has to be
    // reached in the first frame.
    node->runAction(FadeOut::create(0));
    frame();
    EXPECT_EQ(node->getOpacity(), 0);
}

TEST_F(ActionTest, RotationsAboutTheVerticalAxisCompose) {
    Scene* scene = startScene();
    Node* card = Node::create();
    scene->addChild(card);
    // Each call makes a new action, so no instance is run twice.
    auto turn = [] { return RotateBy3D::create(0.1f, Vec3(0, 90, 0)); };
    card->runAction(Sequence::create({turn(), turn()}));
    advance(0.2);
    EXPECT_NEAR(card->getRotation3D().y, 180, 1e-3);
    // The turn is relative and the angle is not wrapped: starting from 180 it ends at 270, not at
    // -90.
    card->runAction(turn());
    advance(0.1);
    EXPECT_NEAR(card->getRotation3D().y, 270, 1e-3);
}

TEST_F(ActionTest, ClonesRunIndependently) {
    Scene* scene = startScene();
    Node* a = Node::create();
    Node* b = Node::create();
    scene->addChild(a);
    scene->addChild(b);
    int calls = 0;
    Action* original =
        Sequence::create({MoveTo::create(0.1f, Vec2(10, 0)), Call::create([&] { ++calls; })});
    Action* copy = original->clone();
    copy->retain();  // it waits a frame before it runs
    a->runAction(original);
    advance(0.05);
    b->runAction(copy);
    // This balances the retain above; from here on the node keeps the copy alive.
    copy->release();
    advance(0.05);
    // The original has run its full 0.1 s and made its call. The copy started 0.05 s later, so it
    // is halfway at x = 5 and its own call is still to come.
    EXPECT_FLOAT_EQ(a->getPositionX(), 10);
    EXPECT_NEAR(b->getPositionX(), 5, 1e-3);
    EXPECT_EQ(calls, 1);
    advance(0.05);
    EXPECT_EQ(calls, 2);
}

TEST_F(ActionTest, RemoveSelfInsideASequenceStopsTheRest) {
    Scene* scene = startScene();
    bool destroyed = false;
    TrackedNode* node = TrackedNode::create(&destroyed);
    scene->addChild(node);
    bool after = false;
    // Only the scene keeps the node alive, so the second step destroys the owner of the sequence
    // while that sequence is being stepped. The sequence must stop there and not go on to the
    // call.
    node->runAction(Sequence::create(
        {Delay::create(0.1f), RemoveSelf::create(), Call::create([&] { after = true; })}));
    advance(0.2);
    EXPECT_TRUE(destroyed);
    EXPECT_FALSE(after);
}

TEST_F(ActionTest, CallStepMayReplaceTheRunningScene) {
    Scene* first = startScene();
    Scene* second = Scene::create();
    bool laterStep = false;
    // The replacement is requested from inside a step of the scene being replaced, which therefore
    // has to survive until the step returns.
    first->runAction(
        Sequence::create({Call::create([&] { director()->replaceScene(second); }),
                          Delay::create(0.1f), Call::create([&] { laterStep = true; })}));
    frame();
    EXPECT_EQ(director()->getRunningScene(), first);  // applies at the next frame
    frame();
    EXPECT_EQ(director()->getRunningScene(), second);
    advance(0.5);
    EXPECT_FALSE(laterStep);  // dropped with the old scene
}

TEST_F(ActionTest, PendingStepsPauseOffStageAndDieWithCleanup) {
    Scene* scene = startScene();
    Node* node = Node::create();
    // Without this reference the node would be freed while it has no parent.
    node->retain();
    int fired = 0;
    node->scheduleOnce([&] { ++fired; }, 0.1f, "t");
    node->runAction(Sequence::create({Delay::create(0.1f), Call::create([&] { ++fired; })}));
    advance(1.0);  // not on stage yet: nothing counts
    EXPECT_EQ(fired, 0);

    scene->addChild(node);
    advance(0.05);
    node->removeFromParent(false);  // off stage, kept: paused
    advance(1.0);
    EXPECT_EQ(fired, 0);
    scene->addChild(node);
    // The 0.05 s counted before the removal is kept, so another 0.05 s completes the 0.1 s of both
    // the callback and the sequence. The second off stage between them adds nothing.
    advance(0.05);
    EXPECT_EQ(fired, 2);

    node->scheduleOnce([&] { ++fired; }, 0.1f, "t");
    node->runAction(Sequence::create({Delay::create(0.1f), Call::create([&] { ++fired; })}));
    node->removeFromParent(true);  // cleanup drops both
    // Coming back on stage must not revive what the cleanup dropped, so the count stays at 2.
    scene->addChild(node);
    advance(0.5);
    EXPECT_EQ(fired, 2);
    node->release();
}

TEST_F(ActionTest, StopByTagAndRepeatForever) {
    Scene* scene = startScene();
    int ticks = 0;
    Action* repeat = RepeatForever::create(
        Sequence::create({Delay::create(0.1f), Call::create([&] { ++ticks; })}));
    repeat->setTag(7);
    scene->runAction(repeat);
    // 0.35 s holds three full rounds of 0.1 s and ends mid-round, so rounding of frame times
    // cannot change the count.
    advance(0.35);
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(scene->getActionByTag(7), repeat);
    scene->stopActionByTag(7);
    advance(0.5);
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(scene->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, TimeToNextEventLetsAClockJumpStraightToTheNextStep) {
    Scene* scene = startScene();
    int fired = 0;
    scene->scheduleOnce([&] { ++fired; }, 3.0f, "a");
    scene->runAction(Sequence::create({Delay::create(0.5f), Call::create([&] { ++fired; })}));
    // No time passes in this frame, so both waits are still whole and the nearer one, 0.5 s, is
    // reported.
    frame(0);
    EXPECT_NEAR(director()->getTimeToNextEvent(), 0.5, 1e-6);
    frame(float(director()->getTimeToNextEvent()));
    EXPECT_EQ(fired, 1);
    // Of the 3 s callback, 3.0 - 0.5 = 2.5 s remain.
    EXPECT_NEAR(director()->getTimeToNextEvent(), 2.5, 1e-5);
    frame(float(director()->getTimeToNextEvent()));
    EXPECT_EQ(fired, 2);
    // With nothing pending the answer is infinity, so a caller has to test for that before using
    // it as a frame length.
    EXPECT_TRUE(std::isinf(director()->getTimeToNextEvent()));
}

// A delayed call is a delay and a call in one: it fires in the same frame
// as the pair, hands on its leftover time, tells when it is due from the
// start, and goes when the node's actions are stopped.
TEST_F(ActionTest, CallAfterIsADelayAndACallInOne) {
    Scene* scene = startScene();
    std::vector<std::string> log;
    scene->runAction(
        Sequence::create({Delay::create(0.2f), Call::create([&] { log.push_back("pair"); })}));
    // Both are due in the same frame, and the log below expects them in the order in which they
    // were started.
    EXPECT_NEAR(
        scene->runAction(CallAfter::create(0.2f, [&] { log.push_back("one"); }))->getDuration(),
        0.2, 1e-6);
    frames(11);
    EXPECT_TRUE(log.empty());
    frame();
    EXPECT_EQ(log, (std::vector<std::string>{"pair", "one"}));

    // The leftover of a long frame reaches the step after it.
    Node* mover = Node::create();
    scene->addChild(mover);
    mover->runAction(Sequence::create(
        {CallAfter::create(0.1f, [&] { log.push_back("due"); }), MoveTo::create(1, Vec2(100, 0))}));
    frame(0);
    EXPECT_NEAR(director()->getTimeToNextEvent(), 0.1, 1e-6);
    // The call takes 0.1 s of this frame and the remaining 0.5 s goes to a move of 1 s, which ends
    // halfway at x = 50.
    frame(0.6f);
    EXPECT_NEAR(mover->getPositionX(), 50, 1e-3);

    // Stopped with the node's actions, it never fires; a clone runs apart.
    CallAfter* later = CallAfter::create(0.1f, [&] { log.push_back("later"); });
    scene->runAction(later);
    // The clone is taken before the original is stopped and must still fire, so "later" appears
    // exactly once in the log.
    scene->runAction(later->clone());
    scene->stopAction(later);
    // Many at once come and go through recycled memory.
    int many = 0;
    for (int i = 0; i < 2000; ++i) scene->runAction(CallAfter::create(0.05f, [&] { ++many; }));
    advance(0.2);
    EXPECT_EQ(many, 2000);
    EXPECT_EQ(std::count(log.begin(), log.end(), "later"), 1);
    for (int i = 0; i < 2000; ++i) scene->runAction(CallAfter::create(1, [&] { ++many; }));
    // These are stopped before any frame has run. The 1.2 s that follow are past their due time,
    // yet the count stays at 2000.
    scene->stopAllActions();
    advance(1.2);
    EXPECT_EQ(many, 2000);
}
