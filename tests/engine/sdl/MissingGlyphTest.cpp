// A text no installed font can draw: one line says so, and which font has
// its characters, once a process however much text is drawn.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "FontLibrary.h"
#include "engine/FontconfigSource.h"
#include "support/DrawingTest.h"

using namespace engine;

namespace {

// Only DejaVu Sans, which has no Hangul, for every request.
class LatinOnly : public FontSource {
  public:
    std::vector<Face> findFaces(const std::string&) override { return faces(); }
    std::vector<Face> findFacesForLanguage(const std::string&) override { return faces(); }

  private:
    static std::vector<Face> faces() {
        return {Face{"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 0, {}}};
    }
};

class MissingGlyphTest : public zbtest::DrawingTest {
  protected:
    void TearDown() override {
        FontLibrary::getInstance().setSource(std::make_unique<FontconfigSource>());
        DrawingTest::TearDown();
    }
};

}  // namespace

TEST_F(MissingGlyphTest, AScriptNoFontHasIsNamedOnceWithTheFontThatHasIt) {
    FontLibrary::getInstance().setSource(std::make_unique<LatinOnly>());
    testing::internal::CaptureStderr();
    for (const char* text : {"Latin only", "게임에서 이겼습니다!", "승리", "Latin"}) {
        Label* label = Label::create(text, "zbtest-latin-only", 40);
        ASSERT_NE(label, nullptr);
        label->getContentSize();
    }
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_NE(said.find("U+AC8C"), std::string::npos) << said;
    EXPECT_NE(said.find("fonts-noto-cjk"), std::string::npos) << said;
}
