// Frames drawn headless compared with pictures the test paints itself.
#include <libdeflate.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "support/DrawingTest.h"

using namespace engine;
using zbtest::DrawingTest;

namespace {
// Colours are fully opaque, so a plain block replaces what lies under it.
const Color4B kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255};
const Color4B kWhite{255, 255, 255, 255}, kBlack{0, 0, 0, 255};

// The test picture: 20 x 10 pixels in four quadrants, so every turn and
// mirror shows.
Image quadrants() {
    // Image rows count down from the top, so red is top left and blue bottom left. The colours and
    // the unequal sides tell turns and mirrors apart.
    Image image(20, 10);
    image.fillRect(0, 0, 10, 5, kRed);
    image.fillRect(10, 0, 10, 5, kGreen);
    image.fillRect(0, 5, 10, 5, kBlue);
    image.fillRect(10, 5, 10, 5, kWhite);
    return image;
}

enum class Shown { Plain, Mirrored, QuarterClockwise };

// Paints the quadrants as they should appear, top left at (x, y) pixels,
// each quadrant `s` times its size.
void paintQuadrants(Image* image, int x, int y, Shown shown, int s = 1) {
    const Color4B plain[4] = {kRed, kGreen, kBlue, kWhite};  // TL, TR, BL, BR
    const Color4B mirrored[4] = {kGreen, kRed, kWhite, kBlue};
    // A clockwise turn moves the bottom left to the top left and the top left to the top right, so
    // the top row reads blue, red and the bottom row white, green.
    const Color4B turned[4] = {kBlue, kRed, kWhite, kGreen};
    const Color4B* c = shown == Shown::Plain ? plain : shown == Shown::Mirrored ? mirrored : turned;
    // A quarter turn swaps the sides of each quadrant, from 10 x 5 to 5 x 10.
    const int w = (shown == Shown::QuarterClockwise ? 5 : 10) * s;
    const int h = (shown == Shown::QuarterClockwise ? 10 : 5) * s;
    // Index i runs along rows: the remainder picks the column and the quotient the row, so i = 2
    // is bottom left.
    for (int i = 0; i < 4; ++i) image->fillRect(x + (i % 2) * w, y + (i / 2) * h, w, h, c[i]);
}

// One case describes the same picture twice: build places nodes in design points with y upwards,
// and paint fills target pixels with y downwards. A new case has to convert between the two by
// hand.
struct Case {
    const char* name;
    int width, height;       // target pixels
    float designW, designH;  // design points
    std::function<void(Scene*)> build;
    std::function<void(Image*)> paint;
};

// Needs quadrants.png to be registered already. The sprite is returned after it joins the scene,
// so a case can still change its anchor, scale or turn.
Sprite* quadSprite(Scene* scene, Vec2 at) {
    Sprite* sprite = Sprite::create("quadrants.png");
    sprite->setPosition(at);
    scene->addChild(sprite);
    return sprite;
}

// The rectangle's origin is the lower left corner of the block, measured from the parent's own
// lower left corner.
LayerColor* block(Node* parent, Color4B color, Rect r, int z = 0) {
    LayerColor* layer = LayerColor::create(color, r.size.width, r.size.height);
    layer->setPosition(r.origin);
    parent->addChild(layer, z);
    return layer;
}

// To find the painted corner, take the top edge in points from the target height. The anchored
// sprite starts at y 40 and is 10 high, so its top is 50 and the pixel row is 100 - 50 = 50. The
// centred one at scale 2 is 40 x 20, which puts its corner at (50 - 20, 50 - 10) = (30, 40).
// Turned by 90 degrees the sprite is 10 x 20, so it starts at (45, 40). Edge on, it has no width
// and the picture stays black.
const Case kCases[] = {
    {"anchored_sprite", 100, 100, 100, 100,
     [](Scene* s) { quadSprite(s, Vec2(30, 40))->setAnchorPoint(Vec2(0, 0)); },
     [](Image* e) { paintQuadrants(e, 30, 50, Shown::Plain); }},
    {"centred_scaled_sprite", 100, 100, 100, 100,
     [](Scene* s) { quadSprite(s, Vec2(50, 50))->setScale(2); },
     [](Image* e) { paintQuadrants(e, 30, 40, Shown::Plain, 2); }},
    {"rotated_clockwise", 100, 100, 100, 100,
     [](Scene* s) { quadSprite(s, Vec2(50, 50))->setRotation(90); },
     [](Image* e) { paintQuadrants(e, 45, 40, Shown::QuarterClockwise); }},
    {"half_turn_shows_mirror_image", 100, 100, 100, 100,
     [](Scene* s) { quadSprite(s, Vec2(50, 50))->setRotation3D(Vec3(0, 180, 0)); },
     [](Image* e) { paintQuadrants(e, 40, 45, Shown::Mirrored); }},
    {"quarter_turn_is_edge_on", 100, 100, 100, 100,
     [](Scene* s) { quadSprite(s, Vec2(50, 50))->setRotation3D(Vec3(0, 90, 0)); }, [](Image*) {}},
    {"turn_in_perspective", 200, 200, 200, 200,
     [](Scene* s) {
         Sprite* card = Sprite::create("white.png");
         // The 10 pixel picture becomes a 100 x 100 card, centred in the target.
         card->setScale(10);
         card->setPosition(Vec2(100, 100));
         card->setRotation3D(Vec3(0, 60, 0));
         s->addChild(card);
     },
     [](Image* e) {
         // Eye 173.2 points over the centre (60 degrees over 200 points): the
         // edge turned away (z -43.3) shrinks by 0.8, the near one grows by 4/3.
         const float nearX = 100 - 25 * 4.0f / 3, farX = 100 + 25 * 0.8f;
         const float nearHalf = 50 * 4.0f / 3, farHalf = 50 * 0.8f;
         for (int x = 0; x < 200; ++x) {
             // A pixel belongs to the card when its centre does, so the columns run from 67 to
             // 119.
             const float cx = x + 0.5f;
             if (cx < nearX || cx > farX) continue;
             // Straight edges stay straight in perspective, so the half height falls evenly from
             // 66.7 at the near edge to 40 at the far one.
             const float half = nearHalf + (cx - nearX) * (farHalf - nearHalf) / (farX - nearX);
             for (int y = 0; y < 200; ++y) {
                 // At column 119 the half height is 40.25, which fills rows 60 to 139.
                 if (std::fabs(y + 0.5f - 100) < half) e->setPixel(x, y, kWhite);
             }
         }
     }},
    {"mirrored_sprite", 100, 100, 100, 100,
     [](Scene* s) { quadSprite(s, Vec2(50, 50))->setFlippedX(true); },
     [](Image* e) { paintQuadrants(e, 40, 45, Shown::Mirrored); }},
    {"mirror_undoes_half_turn", 100, 100, 100, 100,
     [](Scene* s) {
         Sprite* sprite = quadSprite(s, Vec2(50, 50));
         sprite->setRotation3D(Vec3(0, 180, 0));
         // The half turn already shows the picture mirrored, and flipping it mirrors it back, so
         // the plain quadrants are expected.
         sprite->setFlippedX(true);
     },
     [](Image* e) { paintQuadrants(e, 40, 45, Shown::Plain); }},
    {"tint_and_opacity", 100, 100, 100, 100,
     [](Scene* s) {
         Sprite* sprite = Sprite::create("white.png");
         sprite->setAnchorPoint(Vec2(0, 0));
         sprite->setPosition(Vec2(10, 10));
         sprite->setColor(Color3B(255, 0, 0));
         // White tinted red at opacity 128 over black leaves a red of 255 * 128 / 255 = 128. The
         // expected pixel is opaque because the background is.
         sprite->setOpacity(128);
         s->addChild(sprite);
     },
     [](Image* e) { e->fillRect(10, 80, 10, 10, Color4B(128, 0, 0, 255)); }},
    {"nine_slice_keeps_its_border", 100, 100, 100, 100,
     [](Scene* s) {
         NineSliceSprite* frame = NineSliceSprite::create("frame.png");
         frame->setAnchorPoint(Vec2(0, 0));
         frame->setPosition(Vec2(20, 30));
         // The source is 30 x 30 with a blue middle of 10 x 10. Stretched to 60 x 40, the red
         // border must stay 10 wide while the middle grows to 40 x 20.
         frame->setContentSize(Size(60, 40));
         s->addChild(frame);
     },
     [](Image* e) {
         e->fillRect(20, 30, 60, 40, kRed);
         e->fillRect(30, 40, 40, 20, kBlue);
     }},
    {"order_visibility_and_cascade", 100, 100, 100, 100,
     [](Scene* s) {
         LayerColor* parent = block(s, kWhite, Rect(10, 10, 40, 40));
         block(parent, kBlack, Rect(0, 0, 20, 20), -1);  // drawn first, covered by the parent
         // At (20, 20) inside the parent, which itself is at (10, 10), the block reaches from 30
         // to 50 in both directions, so its top row is pixel 50.
         block(parent, kBlue, Rect(20, 20, 20, 20), 1);
         // This has the highest order of the children, so it would show on top if the hidden flag
         // were ignored.
         block(parent, kGreen, Rect(0, 0, 10, 10), 2)->setVisible(false);
         LayerColor* faded = block(s, kRed, Rect(60, 60, 30, 30));
         faded->setOpacity(0);
         // With cascading on, the parent's opacity of 0 also hides the white child, which is
         // opaque by itself. Nothing is painted for either.
         faded->setCascadeOpacityEnabled(true);
         block(faded, kWhite, Rect(0, 0, 10, 10));
     },
     [](Image* e) {
         e->fillRect(10, 50, 40, 40, kWhite);
         e->fillRect(30, 50, 20, 20, kBlue);
     }},
    {"letterbox_wide_window", 180, 160, 90, 160,
     [](Scene* s) {
         // The design fits the height at scale 1 and is 90 wide in a target of 180, leaving a
         // black border of 45 on each side.
         block(s, kWhite, Rect(0, 0, 90, 160));
         block(s, kRed, Rect(0, 0, 10, 10));
     },
     [](Image* e) {
         e->fillRect(45, 0, 90, 160, kWhite);
         e->fillRect(45, 150, 10, 10, kRed);
     }},
    {"letterbox_tall_window_scaled", 90, 320, 45, 80,
     [](Scene* s) {
         // The width limits the scale to 90 / 45 = 2. The design is then 160 pixels high with
         // borders of 80, and the red block of 20 x 20 starts at row 80 + 160 - 20 = 220.
         block(s, kWhite, Rect(0, 0, 45, 80));
         block(s, kRed, Rect(0, 0, 10, 10));
     },
     [](Image* e) {
         e->fillRect(0, 80, 90, 160, kWhite);
         e->fillRect(0, 220, 20, 20, kRed);
     }},
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

class PictureTest : public DrawingTest, public ::testing::WithParamInterface<Case> {};
}  // namespace

TEST_P(PictureTest, FrameMatchesThePaintedPicture) {
    const Case& c = GetParam();
    // The target and the pictures must be ready before build runs, because the builders create
    // sprites by picture name.
    useTarget(c.width, c.height, c.designW, c.designH);
    addPicture("quadrants.png", quadrants());
    addPicture("white.png", Image(10, 10, kWhite));
    Image frame(30, 30, kRed);
    frame.fillRect(10, 10, 10, 10, kBlue);
    addPicture("frame.png", frame);

    Scene* scene = startScene();
    c.build(scene);
    // Black stands for the cleared background, so a case paints just what its nodes cover.
    Image expected(c.width, c.height, kBlack);
    c.paint(&expected);
    expectPicture(drawn(), expected, c.name);
}

INSTANTIATE_TEST_SUITE_P(Drawing, PictureTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A nine-slice picture drawn at a scale that puts its slice edges between
// pixels: the slices meet, with no column or row of the background showing
// between them.
TEST_F(DrawingTest, NineSliceSlicesMeetAtAnyScale) {
    // The scale is 0.73, so the left edge of the sprite falls at 7.3 * 0.73 = 5.33 and the right
    // edge at 90.4 * 0.73 = 65.99. The checked columns 7 to 64 stay inside both.
    useTarget(73, 73, 100, 100);
    addPicture("solid.png", Image(30, 30, kWhite));
    Scene* scene = startScene();
    NineSliceSprite* solid = NineSliceSprite::create("solid.png");
    solid->setAnchorPoint(Vec2(0, 0));
    solid->setPosition(Vec2(7.3f, 11.9f));
    solid->setContentSize(Size(83.1f, 71.7f));
    scene->addChild(solid);
    const Image frame = drawn();
    // One pixel in from the picture's own edges, every pixel is the picture's.
    for (int y = 13; y <= 63; ++y)
        for (int x = 7; x <= 64; ++x) ASSERT_EQ(frame.getPixel(x, y), kWhite) << x << "," << y;
}

using ScreenshotTest = DrawingTest;

TEST_F(ScreenshotTest, PngHoldsTheCurrentFrame) {
    useTarget(40, 30, 40, 30);
    Scene* scene = startScene();
    block(scene, kBlue, Rect(0, 0, 20, 30));
    const Image frame = drawn();
    const std::string path = tempPath("screenshot.png");
    ASSERT_TRUE(saveScreenshot(*target_, path));
    EXPECT_EQ(zbtest::mismatch(Image::load(path), frame, 0), 0.0);
    std::remove(path.c_str());
    EXPECT_EQ(frame.getPixel(5, 5), kBlue);
    EXPECT_EQ(frame.getPixel(35, 5), kBlack);
}

// A picture in which every pixel differs from its neighbours in each
// channel, seen through alpha where asked.
Image everyPixelDiffers(int width, int height, bool seeThrough) {
    Image image(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int alpha = seeThrough ? (x * 53 + y * 31) % 256 : 255;
            image.setPixel(x, y,
                           Color4B(uint8_t(x * 37 + y * 101), uint8_t(255 - x * 11 - y * 59),
                                   uint8_t((x ^ y) * 29), uint8_t(alpha)));
        }
    }
    return image;
}

// Pixels that no compressor can shorten (a fixed random sequence): the file
// is then larger than the rows, in several stored blocks.
Image noise(int width, int height, bool seeThrough) {
    Image image(width, height);
    uint32_t state = 12345;
    const auto next = [&state] {
        state = state * 1664525u + 1013904223u;
        return uint8_t(state >> 24);
    };
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const uint8_t r = next(), g = next(), b = next();
            image.setPixel(x, y, Color4B(r, g, b, seeThrough ? next() : 255));
        }
    }
    return image;
}

// The file gives back the very pixels it was written from.
TEST_F(ScreenshotTest, PngGivesBackEveryPixel) {
    const struct {
        const char* name;
        int width, height;
        bool seeThrough;
        Image (*make)(int width, int height, bool seeThrough);
    } cases[] = {{"one_pixel", 1, 1, false, everyPixelDiffers},
                 {"opaque", 17, 9, false, everyPixelDiffers},
                 {"see_through", 6, 11, true, everyPixelDiffers},
                 {"one_column", 1, 7, true, everyPixelDiffers},
                 {"opaque_noise", 190, 130, false, noise},
                 {"see_through_noise", 160, 120, true, noise}};
    for (const auto& c : cases) {
        const Image picture = c.make(c.width, c.height, c.seeThrough);
        const std::string path = tempPath(std::string(c.name) + ".png");
        ASSERT_TRUE(savePNG(picture, path)) << c.name;
        EXPECT_EQ(zbtest::mismatch(Image::load(path), picture, 0), 0.0) << c.name;
        std::remove(path.c_str());
    }
}

// The frame is written from the surface where it lies, in the surface's own
// order of channels: red, green and blue come out where they were drawn.
TEST_F(ScreenshotTest, PngOfAFrameKeepsEveryChannelInItsPlace) {
    useTarget(40, 30, 40, 30);
    addPicture("differs.png", everyPixelDiffers(20, 10, false));
    Scene* scene = startScene();
    Sprite* sprite = Sprite::create("differs.png");
    sprite->setAnchorPoint(Vec2(0, 0));
    sprite->setPosition(Vec2(5, 5));
    scene->addChild(sprite);
    block(scene, kRed, Rect(30, 0, 5, 5));
    const Image frame = drawn();
    const std::string path = tempPath("channels.png");
    ASSERT_TRUE(saveScreenshot(*target_, path));
    EXPECT_EQ(zbtest::mismatch(Image::load(path), frame, 0), 0.0);
    std::remove(path.c_str());
    EXPECT_EQ(frame.getPixel(32, 27), kRed);
}

// Every chunk, the empty end chunk too, carries the checksum of its type and
// data: strict readers refuse a picture whose checksum is wrong.
TEST_F(ScreenshotTest, PngChunksCarryTheirChecksums) {
    const std::string path = tempPath("checked.png");
    ASSERT_TRUE(savePNG(Image(5, 4, Color4B(1, 2, 3, 255)), path));
    std::ifstream in(path, std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                     std::istreambuf_iterator<char>());
    std::remove(path.c_str());
    const auto bigEndian = [&](size_t at) {
        return uint32_t(bytes[at]) << 24 | uint32_t(bytes[at + 1]) << 16 |
               uint32_t(bytes[at + 2]) << 8 | uint32_t(bytes[at + 3]);
    };
    std::vector<std::string> types;
    for (size_t at = 8; at + 12 <= bytes.size();) {
        const uint32_t length = bigEndian(at);
        ASSERT_LE(at + 12 + length, bytes.size());
        types.emplace_back(reinterpret_cast<const char*>(&bytes[at + 4]), 4);
        EXPECT_EQ(bigEndian(at + 8 + length), libdeflate_crc32(0, &bytes[at + 4], 4 + length))
            << types.back();
        at += 12 + length;
    }
    EXPECT_EQ(types, (std::vector<std::string>{"IHDR", "IDAT", "IEND"}));
}

// Pictures with see-through pixels keep them; a path that cannot be
// written is refused.
TEST_F(ScreenshotTest, PngKeepsAlphaWhereThePictureHasIt) {
    Image picture(7, 3, Color4B(10, 20, 30, 255));
    picture.setPixel(6, 2, Color4B(200, 100, 50, 77));
    const std::string path = tempPath("alpha.png");
    ASSERT_TRUE(savePNG(picture, path));
    const Image back = Image::load(path);
    std::remove(path.c_str());
    EXPECT_EQ(back.getPixel(0, 0), Color4B(10, 20, 30, 255));
    EXPECT_EQ(back.getPixel(6, 2), Color4B(200, 100, 50, 77));
    EXPECT_FALSE(savePNG(picture, tempPath("no-such-folder/alpha.png")));
}

// Under an opaque picture over the whole design area nothing is cleared,
// but the borders around it still take the border colour.
TEST_F(ScreenshotTest, BordersAreFilledAroundACoveredDesignArea) {
    useTarget(180, 160, 90, 160);
    Scene* scene = startScene();
    block(scene, kWhite, Rect(0, 0, 90, 160));
    target_->setBorderColor(kRed);
    const Image frame = drawn();
    // The borders are 45 pixels wide, so columns 10 and 170 lie in the left and right one and
    // column 90 in the design area.
    EXPECT_EQ(frame.getPixel(10, 80), kRed);
    EXPECT_EQ(frame.getPixel(170, 80), kRed);
    EXPECT_EQ(frame.getPixel(90, 80), kWhite);
    target_->setBorderColor(kBlue);
    EXPECT_EQ(drawn().getPixel(10, 80), kBlue);
}
