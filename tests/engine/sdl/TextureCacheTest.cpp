// The texture cache: pictures decoded at the size they are drawn at, and a
// budget that releases only what nothing uses.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "support/DrawingTest.h"

using namespace engine;
using zbtest::DrawingTest;

namespace {
constexpr int kSide = 100;                           // pixels of each test picture
constexpr size_t kPictureBytes = kSide * kSide * 4;  // as the cache counts them

class TextureCacheTest : public DrawingTest {
  protected:
    void SetUp() override {
        DrawingTest::SetUp();
        folder = tempPath("pictures");
        mkdir(folder.c_str(), 0755);
        FileUtils::getInstance()->setSearchOverride(folder);
    }
    void TearDown() override {
        cache()->setBudget(TextureCache::DEFAULT_BUDGET);
        DrawingTest::TearDown();
        for (const std::string& name : written) std::remove((folder + "/" + name).c_str());
        rmdir(folder.c_str());
        FileUtils::getInstance()->setSearchOverride("");
    }
    static TextureCache* cache() { return TextureCache::getInstance(); }

    void writePicture(const std::string& name, const Image& image) {
        ASSERT_TRUE(savePNG(image, folder + "/" + name));
        written.push_back(name);
    }
    void writePictures(std::initializer_list<const char*> names) {
        for (const char* name : names)
            writePicture(name, Image(kSide, kSide, Color4B(9, 9, 9, 255)));
    }
    // What only the autorelease pool still holds goes.
    static void endFrame() { AutoreleasePool::getInstance().drain(); }

    std::string folder;
    std::vector<std::string> written;
};
}  // namespace

TEST_F(TextureCacheTest, OverTheBudgetOnlyUnusedPicturesGoOldestFirst) {
    writePictures({"a.png", "b.png", "c.png", "d.png"});
    cache()->setBudget(3 * kPictureBytes);
    Sprite* shown = Sprite::create("a.png");  // in use from here on
    shown->retain();
    Texture* b = cache()->addImage("b.png");
    const uint64_t firstB = b->getId();
    cache()->addImage("c.png");
    endFrame();
    EXPECT_EQ(cache()->getCachedBytes(), 3 * kPictureBytes);

    // A fourth picture makes room: b, the oldest unused one, goes; a, older
    // but shown, stays.
    cache()->addImage("d.png");
    endFrame();
    EXPECT_EQ(cache()->getTextureForKey("b.png"), nullptr);
    EXPECT_EQ(cache()->getTextureForKey("a.png"), shown->getTexture());
    EXPECT_EQ(cache()->getCachedBytes(), 3 * kPictureBytes);

    // Asked for again, b is loaded again and d makes room: the frame the
    // frame cache keeps for it does not count as a use.
    SpriteFrameCache::getInstance()->addSpriteFrame(
        SpriteFrame::createWithTexture(cache()->addImage("d.png")), "d.png");
    cache()->addImage("c.png");  // c is now the most recently asked for
    endFrame();
    Texture* again = cache()->addImage("b.png");
    ASSERT_TRUE(again);
    EXPECT_NE(again->getId(), firstB);
    endFrame();
    EXPECT_EQ(cache()->getTextureForKey("d.png"), nullptr);
    EXPECT_EQ(SpriteFrameCache::getInstance()->getSpriteFrameByName("d.png"), nullptr);
    EXPECT_NE(cache()->getTextureForKey("c.png"), nullptr);

    // Nothing in use is ever released, whatever the budget.
    cache()->setBudget(0);
    EXPECT_EQ(cache()->getTextureForKey("a.png"), shown->getTexture());
    EXPECT_EQ(cache()->getCachedBytes(), kPictureBytes);
    shown->release();
    cache()->removeUnusedTextures();
    EXPECT_EQ(cache()->getCachedBytes(), 0u);
}

TEST_F(TextureCacheTest, PicturesMadeAtRunTimeAreNeverReleased) {
    writePictures({"file.png"});
    cache()->addTexture("made.png", Texture::createWithImage(Image(kSide, kSide)));
    cache()->setBudget(0);
    cache()->addImage("file.png");
    endFrame();
    cache()->removeUnusedTextures();
    EXPECT_NE(cache()->getTextureForKey("made.png"), nullptr);
    EXPECT_EQ(cache()->getTextureForKey("file.png"), nullptr);
}

// A picture drawn at half its size keeps half its pixels each way and its
// size in points, so sprites lay out as before.
TEST_F(TextureCacheTest, APictureDrawnSmallIsDecodedSmall) {
    Image striped(kSide, kSide / 2, Color4B(255, 0, 0, 255));
    for (int x = 0; x < kSide; x += 2)
        striped.fillRect(x, 0, 1, kSide / 2, Color4B(0, 0, 255, 255));
    writePicture("striped.png", striped);
    cache()->setDrawnScale("striped.png", 0.5f);
    Sprite* sprite = Sprite::create("striped.png");
    ASSERT_TRUE(sprite);
    Texture* texture = sprite->getTexture();
    EXPECT_EQ(texture->getPixelsWide(), 50);
    EXPECT_EQ(texture->getPixelsHigh(), 25);
    EXPECT_EQ(texture->getContentSize(), Size(kSide, kSide / 2));
    EXPECT_EQ(sprite->getContentSize(), Size(kSide, kSide / 2));
    // Averaged, not sampled: every pixel is the stripes' mix.
    const Color4B mixed = texture->getImage().getPixel(17, 9);
    EXPECT_NEAR(mixed.r, 128, 2);
    EXPECT_NEAR(mixed.b, 127, 2);
    EXPECT_EQ(mixed.a, 255);

    // A larger scale for the same file makes the next load sharper; a
    // smaller one changes nothing.
    cache()->setDrawnScale("striped.png", 0.2f);
    EXPECT_EQ(cache()->addImage("striped.png"), texture);
    cache()->setDrawnScale("striped.png", 0.8f);
    EXPECT_EQ(cache()->addImage("striped.png")->getPixelsWide(), 80);
    EXPECT_EQ(sprite->getTexture(), texture);  // the sprite keeps its own
}

// Transparent pixels lend no colour: half clear black and half red make a
// half-clear red, not a dark one.
TEST_F(TextureCacheTest, AveragingWeighsColourByAlpha) {
    Image half(4, 4, Color4B(0, 0, 0, 0));
    half.fillRect(0, 0, 2, 4, Color4B(255, 0, 0, 255));
    const Color4B one = Texture::createWithImage(half, 0.25f)->getImage().getPixel(0, 0);
    EXPECT_EQ(one, Color4B(255, 0, 0, 128));
}
