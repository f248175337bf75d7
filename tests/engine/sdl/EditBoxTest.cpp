/*
 * Drives an edit box through touches and the shared text input, which stands between the keyboard
 * and the focused box. A tap inside or beginEditing() starts editing, inserted text then reaches
 * the box, and submit or a touch elsewhere ends it. A recording delegate shows the order of the
 * callbacks. The parameterised cases check the length limit and the handling of malformed text.
 */
#include <string>
#include <vector>

#include "support/DrawingTest.h"

using namespace engine;
using zbtest::DrawingTest;

namespace {
// The box is placed at kInside and measures 200 by 50, so kOutside is well clear of it.
const Vec2 kInside(200, 200), kOutside(600, 600);

class Recorder : public EditBoxDelegate {
  public:
    void editBoxEditingDidBegin(EditBox*) override { log.push_back("begin"); }
    void editBoxEditingDidEnd(EditBox*) override { log.push_back("end"); }
    void editBoxReturn(EditBox* box) override { log.push_back("return " + box->getText()); }
    std::vector<std::string> log;
};

class EditBoxTest : public DrawingTest {
  protected:
    EditBox* makeBox() {
        Scene* scene = startScene();
        addPicture("box.png", Image(30, 30, Color4B(200, 200, 200, 255)));
        EditBox* box = EditBox::create(Size(200, 50), "box.png");
        box->setPosition(kInside);
        box->setDelegate(&recorder);
        scene->addChild(box);
        return box;
    }
    void TearDown() override {
        // The text input is shared by all tests, and the entry cases end with their box still
        // focused. The focus is taken back here so that it does not outlast the box.
        TextInput::getInstance().focus(nullptr);
        DrawingTest::TearDown();
    }
    Recorder recorder;
};
}  // namespace

TEST_F(EditBoxTest, TouchStartsEditingAndReturnEndsIt) {
    EditBox* box = makeBox();
    TextInput& keyboard = TextInput::getInstance();
    keyboard.insertText("ignored while not editing");
    director()->getEventDispatcher().tap(kInside);
    ASSERT_TRUE(box->isEditing());
    EXPECT_EQ(keyboard.getFocused(), box);

    keyboard.insertText("ab");
    keyboard.insertText("가");
    // One call removes a whole character: the Korean syllable is three bytes long, and "ab" is
    // left.
    keyboard.deleteBackward();
    keyboard.insertText("c");
    keyboard.submit();
    EXPECT_FALSE(box->isEditing());
    EXPECT_EQ(keyboard.getFocused(), nullptr);
    // Editing has ended by the time the return is reported, and the text is still there to read.
    EXPECT_EQ(recorder.log, (std::vector<std::string>{"begin", "end", "return abc"}));
}

TEST_F(EditBoxTest, ATouchElsewhereEndsEditingAndStillReachesItsTarget) {
    EditBox* box = makeBox();
    Node* below = Node::create();
    // At z -1 the node lies under the box, so the box hears each touch first.
    director()->getRunningScene()->addChild(below, -1);
    int belowTouches = 0;
    TouchListener* listener = TouchListener::create();
    // Counts the touch and claims it in one expression.
    listener->onTouchBegan = [&](Touch*) { return ++belowTouches > 0; };
    director()->getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, below);

    box->beginEditing();
    director()->getEventDispatcher().tap(kOutside);
    EXPECT_FALSE(box->isEditing());
    EXPECT_EQ(belowTouches, 1);

    // A disabled box neither starts editing nor holds the touch back: the tap inside it reaches
    // the node below.
    box->setEnabled(false);
    director()->getEventDispatcher().tap(kInside);
    EXPECT_FALSE(box->isEditing());
    EXPECT_EQ(belowTouches, 2);
}

namespace {
struct EntryCase {
    int maxLength;
    std::vector<std::string> typed;
    std::string expected;
};
class EditBoxEntryTest : public EditBoxTest, public ::testing::WithParamInterface<EntryCase> {};
}  // namespace

TEST_P(EditBoxEntryTest, KeepsWithinTheLengthInCharacters) {
    const EntryCase& c = GetParam();
    EditBox* box = makeBox();
    box->setMaxLength(c.maxLength);
    box->beginEditing();
    for (const std::string& text : c.typed) TextInput::getInstance().insertText(text);
    EXPECT_EQ(box->getText(), c.expected);
    // Each expected text is as long as the limit: setting twice as much is cut.
    box->setText(c.expected + c.expected);
    // A limit of 0 means no limit, so the doubled text stays whole; with 3, "abcabc" becomes
    // "abc".
    EXPECT_EQ(box->getText(), c.maxLength ? c.expected : c.expected + c.expected);
}

// The limit counts characters, not bytes, and an insertion may be cut in the middle: after two
// syllables only one of the next two fits. Malformed bytes are dropped without a substitute, so
// FF, C3 and the encoded surrogate vanish and "x yz" remains.
INSTANTIATE_TEST_SUITE_P(Texts, EditBoxEntryTest,
                         ::testing::Values(EntryCase{3, {"abcd"}, "abc"},
                                           EntryCase{3, {"가나", "다라"}, "가나다"},
                                           EntryCase{0, {"x\xff\xc3 y", "\xed\xa0\x80z"}, "x yz"},
                                           EntryCase{2, {"a", "b", "c"}, "ab"}));
