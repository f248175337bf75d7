/*
 * Checks labels by the pixels and sizes they produce: wrapping and alignment, glyphs of three
 * scripts, reuse of the texture, and a fixed box. The wrapping test draws one wrapped label, then
 * the same words as separate labels placed by hand, and compares the two pictures. The other tests
 * create labels directly and read their texture image, texture id or content size.
 */
#include "support/DrawingTest.h"

using namespace engine;
using zbtest::DrawingTest;

namespace {
constexpr float kSize = 20;  // font size of the tests, points

long inkOf(const Image& image) {
    long ink = 0;
    for (int y = 0; y < image.getHeight(); ++y) {
        for (int x = 0; x < image.getWidth(); ++x) ink += image.getPixel(x, y).a;
    }
    return ink;
}

// Pixels whose ink (alpha) differs, as a fraction; 1 for other sizes.
double inkDifference(const Image& a, const Image& b) {
    // The sizes are compared first because the loop reads b within a's bounds. The result 1 passes
    // the glyph test, as textures of unlike size cannot show the same box.
    if (a.getWidth() != b.getWidth() || a.getHeight() != b.getHeight()) return 1;
    long differ = 0;
    for (int y = 0; y < a.getHeight(); ++y) {
        for (int x = 0; x < a.getWidth(); ++x) differ += a.getPixel(x, y).a != b.getPixel(x, y).a;
    }
    return double(differ) / double(a.getWidth() * a.getHeight());
}

Label* place(Scene* scene, const std::string& text, Vec2 topLeft, Size box = Size(),
             TextHAlignment h = TextHAlignment::Left) {
    Label* label = Label::create(text, "", kSize, box, h);
    // Anchor (0, 1) is the top left corner, with y growing upwards, so labels of different heights
    // hang from the same top edge.
    label->setAnchorPoint(Vec2(0, 1));
    label->setPosition(topLeft);
    scene->addChild(label);
    return label;
}

class LabelWrapTest : public DrawingTest, public ::testing::WithParamInterface<TextHAlignment> {};
}  // namespace

// A wrapped label must look exactly like its lines set one by one.
TEST_P(LabelWrapTest, WrapsAtSpacesAndAlignsEachLine) {
    useTarget(200, 100, 200, 100);
    const TextHAlignment align = GetParam();
    const float twoWords = Label::create("wide wide", "", kSize)->getContentSize().width;
    const float oneWord = Label::create("wide", "", kSize)->getContentSize().width;
    // The 4 spare points leave room for two words but not for a further space and word, so the
    // text breaks once, after the second word.
    const float box = twoWords + 4;
    const Vec2 top(10, 90);
    const auto offset = [&](float width) {
        // Cut to whole points, as is the half. With whole text widths the two-word line has a room
        // of 4, giving shifts of 0, 2 and 4; a room of 5 would give 2 when centred.
        const int room = int(box - width);
        return float(align == TextHAlignment::Left    ? 0
                     : align == TextHAlignment::Right ? room
                                                      : room / 2);
    };

    Scene* scene = startScene();
    Label* wrapped = place(scene, "wide wide wide", top, Size(box, 0), align);
    EXPECT_EQ(wrapped->getLineCount(), 2);
    EXPECT_EQ(wrapped->getContentSize(), Size(box, 2 * wrapped->getLineHeight()));
    const Image actual = drawn();

    Scene* lines = Scene::create();
    director()->replaceScene(lines);
    place(lines, "wide wide", top + Vec2(offset(twoWords), 0));
    place(lines, "wide", top + Vec2(offset(oneWord), -wrapped->getLineHeight()));
    frame();
    expectPicture(actual, drawn(), "label_wrap");
}

INSTANTIATE_TEST_SUITE_P(Alignments, LabelWrapTest,
                         ::testing::Values(TextHAlignment::Left, TextHAlignment::Center,
                                           TextHAlignment::Right));

using LabelTest = DrawingTest;

TEST_F(LabelTest, LatinHangulAndCyrillicAllShowTheirOwnGlyphs) {
    // With a missing script both letters would draw the same "missing" box.
    const char* pairs[][2] = {{"A", "B"}, {"가", "나"}, {"Ж", "Я"}};
    for (auto& pair : pairs) {
        const Image first = Label::create(pair[0], "", 40)->getTexture()->getImage();
        const Image second = Label::create(pair[1], "", 40)->getTexture()->getImage();
        EXPECT_GT(inkOf(first), 0) << pair[0];
        EXPECT_GT(inkDifference(first, second), 0.05) << pair[0] << " vs " << pair[1];
    }
}

// An equal string and a new text colour must both keep the texture. After the longer string the
// width is read before a frame runs, so the size has to follow setString at once; the texture id
// is compared after the frame.
TEST_F(LabelTest, RendersAgainOnlyWhenTheTextChanges) {
    useTarget(100, 100, 100, 100);
    Scene* scene = startScene();
    Label* label = Label::create("12", "", kSize);
    scene->addChild(label);
    const uint64_t first = label->getTexture()->getId();
    const float width = label->getContentSize().width;
    frames(3);
    label->setString("12");
    label->setTextColor(Color4B(87, 65, 57, 255));
    frame();
    EXPECT_EQ(label->getTexture()->getId(), first);

    label->setString("1234");
    EXPECT_GT(label->getContentSize().width, width);
    frame();
    EXPECT_NE(label->getTexture()->getId(), first);
}

TEST_F(LabelTest, ABoxFixesTheSizeAndCutsTheText) {
    Label* label = Label::create("a text far too long for its little box", "", kSize, Size(50, 10));
    EXPECT_EQ(label->getContentSize(), Size(50, 10));
    EXPECT_EQ(label->getTexture()->getContentSize(), Size(50, 10));
    // Empty text gives a zero size and no texture, so code that asks for the texture must expect
    // null.
    Label* empty = Label::create("", "", kSize);
    EXPECT_EQ(empty->getContentSize(), Size(0, 0));
    EXPECT_EQ(empty->getTexture(), nullptr);
}
