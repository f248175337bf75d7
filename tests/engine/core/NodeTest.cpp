/*
 * Builds small node trees and checks the order of children, the life cycle hooks, the transforms
 * from child to world, and who keeps a node alive. Most trees are never put on stage, since order,
 * transforms and visibility can be read without a running scene; the hooks need one. Expected
 * coordinates follow from position, scale and anchor point.
 */
#include <cmath>

#include "support/EngineTest.h"

using namespace engine;
using zbtest::EngineTest;
using zbtest::TrackedNode;

using NodeTest = EngineTest;

namespace {
// Returns the tags in the order in which the parent holds its children, so tags given in order of
// insertion show how they were sorted.
std::vector<int> tagsInOrder(const Node* parent) {
    std::vector<int> tags;
    for (const Node* child : parent->getChildren()) tags.push_back(child->getTag());
    return tags;
}

struct LifeCycleLog : Node {
    // Borrowed, not owned: the vector has to outlive each node that writes to it.
    std::vector<std::string>* log;
    std::string name;
    static LifeCycleLog* create(std::vector<std::string>* log, std::string name) {
        auto* n = new LifeCycleLog();
        n->log = log;
        n->name = std::move(name);
        // The caller gets no reference of its own, so the node must be added to a parent or
        // retained to live on.
        n->autorelease();
        return n;
    }
    void onEnter() override {
        // Logged before the base call, which passes the event on to the children, so a parent
        // appears ahead of its child.
        log->push_back(name + ":enter");
        Node::onEnter();
    }
    void onEnterTransitionDidFinish() override {
        log->push_back(name + ":entered");
        Node::onEnterTransitionDidFinish();
    }
    void onExit() override {
        // Here the base call comes first, so the children have left before the parent logs its own
        // exit.
        Node::onExit();
        log->push_back(name + ":exit");
    }
    void cleanup() override {
        log->push_back(name + ":cleanup");
        Node::cleanup();
    }
};
}  // namespace

TEST_F(NodeTest, ChildrenAreOrderedByZThenInsertion) {
    Node* parent = Node::create();
    parent->addChild(Node::create(), 1, 10);
    parent->addChild(Node::create(), 0, 11);
    parent->addChild(Node::create(), 1, 12);
    parent->addChild(Node::create(), -1, 13);
    parent->addChild(Node::create(), 0, 14);
    // Tag 13 has z -1, tags 11 and 14 have z 0, and tags 10 and 12 have z 1; equals keep their
    // order of insertion.
    EXPECT_EQ(tagsInOrder(parent), (std::vector<int>{13, 11, 14, 10, 12}));

    // The value was 0 already, so even setting the same z counts as a new insertion.
    parent->getChildByTag(11)->setLocalZOrder(0);  // re-ordering moves it last among equals
    EXPECT_EQ(tagsInOrder(parent), (std::vector<int>{13, 14, 11, 10, 12}));
    EXPECT_EQ(parent->getChildByTag(12)->getLocalZOrder(), 1);
    EXPECT_EQ(parent->getChildByTag(99), nullptr);
}

TEST_F(NodeTest, LifeCycleHooksFollowTheStage) {
    std::vector<std::string> log;
    Scene* scene = startScene();
    LifeCycleLog* parent = LifeCycleLog::create(&log, "p");
    parent->addChild(LifeCycleLog::create(&log, "c"));
    EXPECT_FALSE(parent->isRunning());

    scene->addChild(parent);
    EXPECT_TRUE(parent->isRunning());
    EXPECT_EQ(log, (std::vector<std::string>{"p:enter", "c:enter", "p:entered", "c:entered"}));

    log.clear();
    parent->removeFromParent();
    EXPECT_EQ(log, (std::vector<std::string>{"c:exit", "p:exit", "p:cleanup", "c:cleanup"}));
}

TEST_F(NodeTest, TransformsComposeDownTheTree) {
    Node* parent = Node::create();
    parent->setPosition(100, 200);
    parent->setScale(2);
    Node* child = Node::create();
    child->setContentSize(Size(10, 20));
    child->setAnchorPoint(Vec2(0.5f, 0.5f));
    child->setPosition(10, 10);
    parent->addChild(child);

    // The anchor at the middle of 10 x 20 shifts the child's corner by (5, 10) before the parent's
    // scale of 2 applies, which also doubles the size.
    Rect box = child->getWorldBoundingBox();
    EXPECT_FLOAT_EQ(box.origin.x, 110);  // 100 + 2 * (10 - 5)
    EXPECT_FLOAT_EQ(box.origin.y, 200);  // 200 + 2 * (10 - 10)
    EXPECT_FLOAT_EQ(box.size.width, 20);
    EXPECT_FLOAT_EQ(box.size.height, 40);

    Vec2 back = child->convertToNodeSpace(child->convertToWorldSpace(Vec2(3, 4)));
    EXPECT_NEAR(back.x, 3, 1e-4);
    EXPECT_NEAR(back.y, 4, 1e-4);
    // This variant measures from the anchor point, so the size drops out: 100 + 2 * 10 = 120 and
    // 200 + 2 * 10 = 220.
    Vec2 center = child->convertToWorldSpaceAR(Vec2(0, 0));
    EXPECT_FLOAT_EQ(center.x, 120);
    EXPECT_FLOAT_EQ(center.y, 220);
}

TEST_F(NodeTest, PositiveRotationTurnsClockwise) {
    Node* node = Node::create();
    node->setRotation(90);
    // The y axis points up, so a clockwise quarter turn takes (1, 0) to (0, -1).
    Vec2 right = node->convertToWorldSpace(Vec2(1, 0));
    EXPECT_NEAR(right.x, 0, 1e-6);
    EXPECT_NEAR(right.y, -1, 1e-6);
}

TEST_F(NodeTest, QuarterTurnAboutTheVerticalAxisHasNoWidth) {
    Node* card = Node::create();
    card->setContentSize(Size(200, 280));
    card->setAnchorPoint(Vec2(0.5f, 0.5f));
    card->setRotation3D(Vec3(0, 90, 0));
    // The width shrinks with the cosine of the angle, which is 0 at 90 degrees; the height lies
    // along the axis and stays.
    EXPECT_NEAR(card->getBoundingBox().size.width, 0, 1e-3);
    EXPECT_NEAR(card->getBoundingBox().size.height, 280, 1e-3);
}

TEST_F(NodeTest, UserObjectIsRetainedUntilReplaced) {
    bool destroyed = false;
    Node* holder = Node::create();
    // The frame below would free the holder without this, and the user object with it.
    holder->retain();
    holder->setUserObject(TrackedNode::create(&destroyed));
    frame();
    EXPECT_FALSE(destroyed);
    holder->setUserObject(nullptr);
    // No frame runs in between: the holder had the last reference, so the object goes at once.
    EXPECT_TRUE(destroyed);
    holder->release();
}

TEST_F(NodeTest, VisibilityInTreeNeedsEveryAncestor) {
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    EXPECT_TRUE(child->isVisibleInTree());
    parent->setVisible(false);
    // Hiding the parent leaves the child's own flag alone, so it shows again as soon as the parent
    // does.
    EXPECT_TRUE(child->isVisible());
    EXPECT_FALSE(child->isVisibleInTree());
}
