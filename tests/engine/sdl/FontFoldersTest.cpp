// Fonts found in folders, as a phone finds them: by file name for the
// default and family names, by looking into the files for a language.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/FontFolders.h"
#include "engine/FontconfigSource.h"

using engine::FontFolders;
using engine::FontSource;

namespace {
namespace fs = std::filesystem;

class FontFoldersTest : public ::testing::Test {
  protected:
    void SetUp() override {
        folder_ = ::testing::TempDir() + "zbtest-fonts-" + std::to_string(getpid());
        fs::create_directories(folder_ + "/deep/er");
    }
    void TearDown() override { fs::remove_all(folder_); }

    // An empty file: choosing by name never opens it.
    void touch(const std::string& name) { std::ofstream(folder_ + "/" + name); }
    void link(const std::string& target, const std::string& name) {
        fs::create_symlink(target, folder_ + "/" + name);
    }
    std::string found(const std::string& name) {
        FontFolders folders({folder_});
        const std::vector<FontSource::Face> faces = folders.findFaces(name);
        return faces.empty() ? "none" : fs::path(faces[0].path).filename().string();
    }

    std::string folder_;
};
}  // namespace

TEST_F(FontFoldersTest, NamesChooseTheUsualDefaultAndUprightFacesOfAFamily) {
    EXPECT_EQ(found(""), "none");
    touch("Zeta-Bold.ttf");
    EXPECT_EQ(found(""), "Zeta-Bold.ttf");  // whatever there is
    touch("Alpha-Italic.otf");
    touch("Zeta-Regular.ttf");
    touch("readme.txt");
    EXPECT_EQ(found(""), "Zeta-Regular.ttf");  // upright first
    touch("deep/er/DejaVuSans-Bold.ttf");
    touch("deep/er/DejaVuSans.ttf");
    touch("DejaVuSansMono.ttf");
    EXPECT_EQ(found(""), "DejaVuSans.ttf");
    touch("NotoSans-Regular.ttf");
    EXPECT_EQ(found(""), "NotoSans-Regular.ttf");  // the phone's own before the desktop's

    const struct {
        const char* name;
        const char* file;
    } families[] = {
        {"DejaVu Sans Mono", "DejaVuSansMono.ttf"},
        {"dejavu sans", "DejaVuSans.ttf"},
        {"Alpha", "Alpha-Italic.otf"},
        {"Zeta", "Zeta-Regular.ttf"},
        {"No Such Family", "NotoSans-Regular.ttf"},  // the default instead
    };
    for (const auto& family : families) EXPECT_EQ(found(family.name), family.file) << family.name;
}

TEST_F(FontFoldersTest, ALanguagesFontIsTheFirstThatHasItsLetters) {
    // Real fonts of this machine, as fontconfig knows them.
    engine::FontconfigSource fontconfig;
    const std::vector<FontSource::Face> latin = fontconfig.findFaces("DejaVu Sans");
    const std::vector<FontSource::Face> hangul = fontconfig.findFacesForLanguage("ko");
    ASSERT_FALSE(latin.empty());
    ASSERT_FALSE(hangul.empty());
    ASSERT_EQ(fs::path(latin[0].path).filename(), "DejaVuSans.ttf");
    link(latin[0].path, "DejaVuSans.ttf");
    link(latin[0].path, "AAA-Regular.ttf");  // looked into before the Hangul font
    link(hangul[0].path, "Hangul" + fs::path(hangul[0].path).extension().string());

    FontFolders folders({folder_, folder_ + "/missing"});
    const std::vector<FontSource::Face> ko = folders.findFacesForLanguage("ko");
    ASSERT_EQ(ko.size(), 1u);
    EXPECT_EQ(fs::path(ko[0].path).stem(), "Hangul");
    const std::vector<FontSource::Face> ru = folders.findFacesForLanguage("ru");
    ASSERT_EQ(ru.size(), 1u);
    EXPECT_EQ(fs::path(ru[0].path).filename(), "DejaVuSans.ttf");  // the default has Cyrillic
    EXPECT_TRUE(folders.findFacesForLanguage("xx").empty());
}
