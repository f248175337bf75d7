/*
 * Pins down when reference-counted objects die: at the end of a frame if nobody retained them,
 * with their parent if they are children, and within the same drain if they were created during
 * it. Destruction is seen through flags that the tracked nodes set.
 */
#include "support/EngineTest.h"

using namespace engine;
using zbtest::EngineTest;
using zbtest::TrackedNode;

using RefTest = EngineTest;

TEST_F(RefTest, AutoreleasedObjectIsGoneAfterTheFrameUnlessRetained) {
    bool freeDestroyed = false, keptDestroyed = false;
    TrackedNode::create(&freeDestroyed);
    TrackedNode* kept = TrackedNode::create(&keptDestroyed);
    kept->retain();

    EXPECT_FALSE(freeDestroyed);
    frame();
    EXPECT_TRUE(freeDestroyed);
    EXPECT_FALSE(keptDestroyed);
    // The pool's reference went with the frame, which leaves the one from retain().
    EXPECT_EQ(kept->getReferenceCount(), 1u);

    kept->release();
    EXPECT_TRUE(keptDestroyed);
}

TEST_F(RefTest, ChildrenLiveAsLongAsTheirParent) {
    bool parentDestroyed = false, childDestroyed = false;
    TrackedNode* parent = TrackedNode::create(&parentDestroyed);
    parent->retain();
    parent->addChild(TrackedNode::create(&childDestroyed));
    frame();
    EXPECT_FALSE(childDestroyed);

    parent->release();
    EXPECT_TRUE(parentDestroyed);
    EXPECT_TRUE(childDestroyed);
}

TEST_F(RefTest, ObjectsAutoreleasedWhileDrainingAreReleasedInTheSameDrain) {
    bool innerDestroyed = false;
    struct Outer : Node {
        bool* inner;
        // This runs inside drain() and adds to the pool being emptied, so a drain that stopped at
        // the objects present at its start would leave one behind.
        ~Outer() override { TrackedNode::create(inner); }
    };
    auto* outer = new Outer();
    outer->inner = &innerDestroyed;
    outer->autorelease();
    AutoreleasePool::getInstance().drain();
    EXPECT_TRUE(innerDestroyed);
    EXPECT_EQ(AutoreleasePool::getInstance().size(), 0u);
}
