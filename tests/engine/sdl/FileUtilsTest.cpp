#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "support/DrawingTest.h"

using namespace engine;
using zbtest::DrawingTest;

namespace {
// A folder that already exists does no harm: mkdir fails and the path is returned all the same.
std::string makeFolder(const std::string& path) {
    mkdir(path.c_str(), 0755);
    return path;
}
void writeFile(const std::string& path, const std::string& content) {
    FILE* file = std::fopen(path.c_str(), "w");
    std::fputs(content.c_str(), file);
    std::fclose(file);
}

class FileUtilsTest : public DrawingTest {
  protected:
    void SetUp() override {
        DrawingTest::SetUp();
        chosen = makeFolder(tempPath("assets-chosen"));
        fromEnv = makeFolder(tempPath("assets-env"));
        makeFolder(fromEnv + "/sub");
        writeFile(chosen + "/both.txt", "chosen");
        writeFile(fromEnv + "/both.txt", "env");
        writeFile(fromEnv + "/sub/env-only.txt", "sub");
        // Set after the base setup and in force for each test; the override stays empty until a
        // test sets it.
        setenv("ZANBECK_ASSETS", fromEnv.c_str(), 1);
    }
    void TearDown() override {
        // rmdir removes only empty folders, so a file that a new test writes has to be added to
        // this list. Removing a name that is absent merely fails.
        for (const char* file : {"/both.txt", "/sub/env-only.txt", "/sub/p.png", "/broken.png"}) {
            std::remove((chosen + file).c_str());
            std::remove((fromEnv + file).c_str());
        }
        // The inner folder goes first, or its parent would not be empty.
        for (const std::string& folder : {fromEnv + "/sub", fromEnv, chosen}) rmdir(folder.c_str());
        files()->setSearchOverride("");
        unsetenv("ZANBECK_ASSETS");
        DrawingTest::TearDown();
    }
    static FileUtils* files() { return FileUtils::getInstance(); }
    std::string chosen, fromEnv;
};
}  // namespace

TEST_F(FileUtilsTest, TheOverrideComesFirstThenTheEnvironment) {
    EXPECT_EQ(files()->fullPathForFilename("both.txt"), fromEnv + "/both.txt");
    EXPECT_EQ(files()->fullPathForFilename("sub/env-only.txt"), fromEnv + "/sub/env-only.txt");
    files()->setSearchOverride(chosen);
    EXPECT_EQ(files()->fullPathForFilename("both.txt"), chosen + "/both.txt");
    EXPECT_EQ(files()->getSearchPaths().front(), chosen);
    EXPECT_EQ(files()->getSearchPaths().size(), 4u);
}

TEST_F(FileUtilsTest, RefusesNamesThatLeaveTheSearchFolders) {
    // A ".." part is refused even where the path would lead back inside: "sub/../both.txt" names a
    // file that exists.
    for (const char* name : {"", "../x/both.txt", "sub/../both.txt", "missing.txt", ".."})
        EXPECT_EQ(files()->fullPathForFilename(name), "") << name;
    const std::string absolute = fromEnv + "/both.txt";
    // An absolute path is returned as it is, without a search.
    EXPECT_EQ(files()->fullPathForFilename(absolute), absolute);
    std::string content;
    EXPECT_TRUE(files()->getContents("both.txt", &content, 100));
    EXPECT_EQ(content, "env");
    // The file holds three bytes; above the limit the read fails instead of giving a shortened
    // text.
    EXPECT_FALSE(files()->getContents("both.txt", &content, 2));
}

TEST_F(FileUtilsTest, AMissingPictureGivesNoSpriteAndOneLine) {
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(Sprite::create("no-such-picture.png"), nullptr);
    EXPECT_EQ(Sprite::create("no-such-picture.png"), nullptr);
    EXPECT_EQ(NineSliceSprite::create("no-such-picture.png"), nullptr);
    const std::string err = ::testing::internal::GetCapturedStderr();
    // Three attempts through two classes give one line, so a missing picture is reported once per
    // name.
    EXPECT_EQ(err, "engine: cannot load picture \"no-such-picture.png\"\n");

    // A file that is found but cannot be decoded also gives a null sprite and a message with its
    // name.
    writeFile(fromEnv + "/broken.png", "not a picture");
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(Sprite::create("broken.png"), nullptr);
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("broken.png"), std::string::npos);
}

TEST_F(FileUtilsTest, PicturesLoadFromFilesThroughTheSearchPath) {
    Image picture(6, 4, Color4B(10, 20, 30, 255));
    ASSERT_TRUE(savePNG(picture, fromEnv + "/sub/p.png"));
    Sprite* sprite = Sprite::create("sub/p.png");
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->getContentSize(), Size(6, 4));
    EXPECT_EQ(sprite->getTexture()->getImage().getPixel(5, 3), Color4B(10, 20, 30, 255));
    EXPECT_EQ(TextureCache::getInstance()->addImage("sub/p.png"), sprite->getTexture());
}
