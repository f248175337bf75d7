/*
 * Exercises a byte string object and a reference-holding array against the reference counts and
 * the autorelease pool. Tracked nodes raise a flag when destroyed, and frame() empties the pool,
 * so from then on only the arrays keep the nodes alive. The flags then show which erase, clear,
 * copy, move or assignment dropped the last reference.
 */
#include "support/EngineTest.h"

using namespace engine;
using zbtest::EngineTest;
using zbtest::TrackedNode;

using RefContainersTest = EngineTest;

TEST_F(RefContainersTest, RefStringHoldsItsTextAndComparesBytes) {
    RefString* text = RefString::create(std::string("a\0b", 3));
    EXPECT_EQ(text->getString().size(), 3u);
    EXPECT_TRUE(text->isEqual(RefString::create(std::string("a\0b", 3))));
    EXPECT_FALSE(text->isEqual(RefString::create("a")));
    EXPECT_FALSE(text->isEqual(nullptr));
    EXPECT_TRUE(AutoreleasePool::getInstance().contains(text));
}

TEST_F(RefContainersTest, VectorKeepsWhatItHoldsPastTheFrame) {
    bool keptGone = false, erasedGone = false, clearedGone = false;
    auto vector = std::make_unique<RefVector<Node>>();
    Node* kept = TrackedNode::create(&keptGone);
    Node* erased = TrackedNode::create(&erasedGone);
    Node* cleared = TrackedNode::create(&clearedGone);
    for (Node* node : {kept, erased, cleared}) vector->pushBack(node);
    // A null is not stored: the size below stays at 3.
    vector->pushBack(nullptr);
    frame();
    ASSERT_EQ(vector->size(), 3u);
    EXPECT_FALSE(keptGone || erasedGone || clearedGone);

    EXPECT_TRUE(vector->eraseObject(erased));
    EXPECT_TRUE(erasedGone);
    EXPECT_FALSE(vector->eraseObject(erased));
    vector->erase(7);  // out of range: ignored

    RefVector<Node> copy = *vector;  // the copy holds its own references
    vector->clear();
    EXPECT_TRUE(vector->empty());
    EXPECT_FALSE(keptGone || clearedGone);
    // Erasing the middle node before the copy moved this one from index 2 down to 1.
    EXPECT_EQ(copy.indexOf(cleared), 1);

    RefVector<Node> moved = std::move(copy);
    EXPECT_TRUE(copy.empty());
    vector.reset();
    EXPECT_FALSE(keptGone);
    moved = RefVector<Node>();
    EXPECT_TRUE(keptGone && clearedGone);
}

TEST_F(RefContainersTest, AnObjectReleasedByEraseSeesTheArrayWithoutItself) {
    struct Watcher : Ref {
        RefVector<Ref>* array = nullptr;
        size_t* out = nullptr;
        ~Watcher() override { *out = array->size(); }
    };
    RefVector<Ref> array;
    // No array here reaches 99 entries, so a destructor that never ran would show.
    size_t seen = 99;
    auto* watcher = new Watcher();
    watcher->array = &array;
    watcher->out = &seen;
    array.pushBack(watcher);
    watcher->release();  // the array holds the only reference now
    array.pushBack(RefString::create("other"));
    // The erase must take the slot out before it releases the object: the destructor reads the
    // array and has to find only "other".
    array.erase(0);
    EXPECT_EQ(seen, 1u);
}
