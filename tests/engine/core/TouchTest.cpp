#include "support/EngineTest.h"

using namespace engine;
using zbtest::EngineTest;

namespace {
class TouchTest : public EngineTest {
  protected:
    // A node with a listener that logs its name and claims every touch.
    Node* addListening(Node* parent, const std::string& name, int z, bool swallow) {
        Node* node = Node::create();
        parent->addChild(node, z);
        TouchListener* listener = TouchListener::create();
        listener->setSwallowTouches(swallow);
        // The name is captured by value because the callback runs after this function has
        // returned.
        listener->onTouchBegan = [this, name](Touch*) {
            log.push_back(name + ":began");
            return true;
        };
        listener->onTouchEnded = [this, name](Touch*) { log.push_back(name + ":ended"); };
        director()->getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, node);
        return node;
    }
    std::vector<std::string> log;
};
}  // namespace

TEST_F(TouchTest, NodeDrawnOnTopIsAskedFirst) {
    Scene* scene = startScene();
    addListening(scene, "low", 0, false);
    addListening(scene, "high", 5, false);
    addListening(scene, "middle", 0, false);  // after "low" at equal z: above it
    director()->getEventDispatcher().tap(Vec2(1, 1));
    EXPECT_EQ(log, (std::vector<std::string>{"high:began", "middle:began", "low:began",
                                             "high:ended", "middle:ended", "low:ended"}));
}

TEST_F(TouchTest, SwallowingHidesTheTouchFromListenersBelow) {
    Scene* scene = startScene();
    addListening(scene, "below", 0, false);
    addListening(scene, "window", 1, true);
    director()->getEventDispatcher().tap(Vec2(1, 1));
    // "below" logs no ended phase either, since it never got to claim the touch.
    EXPECT_EQ(log, (std::vector<std::string>{"window:began", "window:ended"}));
}

TEST_F(TouchTest, InvisibleAndOffStageNodesHearNothing) {
    Scene* scene = startScene();
    // Both silent nodes swallow and lie above "shown", so if either were still asked, "shown"
    // would log nothing.
    Node* hidden = addListening(scene, "hidden", 1, true);
    hidden->setVisible(false);
    Node* parked = addListening(scene, "parked", 2, true);
    // Leaving the parent gives up the parent's reference; this one keeps the node valid until the
    // release at the end.
    parked->retain();
    parked->removeFromParent(false);
    addListening(scene, "shown", 0, false);
    director()->getEventDispatcher().tap(Vec2(1, 1));
    EXPECT_EQ(log, (std::vector<std::string>{"shown:began", "shown:ended"}));
    parked->release();
}

TEST_F(TouchTest, ListenersGoWithTheirNode) {
    Scene* scene = startScene();
    Node* node = addListening(scene, "n", 0, false);
    EXPECT_EQ(director()->getEventDispatcher().getListenerCount(), 1u);
    node->removeFromParent();
    // No frame runs between the removal and this count, so the listener has to go at once.
    EXPECT_EQ(director()->getEventDispatcher().getListenerCount(), 0u);
}

TEST_F(TouchTest, LaterPhasesGoOnlyToListenersThatClaimedTheTouch) {
    Scene* scene = startScene();
    Node* node = Node::create();
    scene->addChild(node);
    TouchListener* listener = TouchListener::create();
    std::vector<Vec2> moves;
    // Touch 1 begins at x 50 and is claimed; touch 2 begins at 500 and is refused, so its move to
    // 510 must not be recorded.
    listener->onTouchBegan = [](Touch* t) { return t->getLocation().x < 100; };
    listener->onTouchMoved = [&](Touch* t) { moves.push_back(t->getLocation()); };
    director()->getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, node);

    auto& d = director()->getEventDispatcher();
    d.touchBegan(1, Vec2(50, 0));
    d.touchMoved(1, Vec2(60, 0));
    d.touchEnded(1, Vec2(60, 0));
    d.touchBegan(2, Vec2(500, 0));  // not claimed
    d.touchMoved(2, Vec2(510, 0));
    d.touchEnded(2, Vec2(510, 0));
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0], Vec2(60, 0));
}
