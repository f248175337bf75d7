/*
 * Checks two device settings: the language code derived from the locale variables, and the switch
 * that keeps the screen on. The language cases set four environment variables, read the code, then
 * put an override on top and take it off again. As the environment belongs to the whole process,
 * the fixture saves it before each case and restores it afterwards.
 */
#include <SDL.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "support/DrawingTest.h"

using namespace engine;
using zbtest::DrawingTest;

namespace {
const char* const kVariables[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};

struct LanguageCase {
    const char* values[4];  // LANGUAGE, LC_ALL, LC_MESSAGES, LANG; null = unset
    int expected;
};
// GoogleTest calls this to describe a failing case. Null is printed as a dash because streaming a
// null char pointer is undefined.
void PrintTo(const LanguageCase& c, std::ostream* os) {
    for (const char* v : c.values) *os << (v ? v : "-") << " ";
}

class LanguageTest : public ::testing::TestWithParam<LanguageCase> {
  protected:
    void SetUp() override {
        for (const char* name : kVariables) {
            const char* value = std::getenv(name);
            // The value is copied, since a later setenv may invalidate the pointer from getenv.
            // The optional keeps "unset" apart from "set to empty".
            saved_.push_back(value ? std::optional<std::string>(value) : std::nullopt);
        }
    }
    void TearDown() override {
        for (size_t i = 0; i < 4; ++i) {
            if (saved_[i]) {
                setenv(kVariables[i], saved_[i]->c_str(), 1);
            } else {
                unsetenv(kVariables[i]);
            }
        }
        Device::setLanguageOverride("");
    }
    std::vector<std::optional<std::string>> saved_;
};
}  // namespace

TEST_P(LanguageTest, ReadsTheEnvironmentInGettextOrder) {
    const LanguageCase& c = GetParam();
    for (size_t i = 0; i < 4; ++i) {
        if (c.values[i]) {
            setenv(kVariables[i], c.values[i], 1);
        } else {
            unsetenv(kVariables[i]);
        }
    }
    EXPECT_EQ(Device::getLanguageCode(), c.expected);
    Device::setLanguageOverride("ko_KR.UTF-8");
    EXPECT_EQ(Device::getLanguageCode(), Device::LANGUAGE_KOREAN);
    // An empty override means none, so the environment counts again.
    Device::setLanguageOverride("");
    EXPECT_EQ(Device::getLanguageCode(), c.expected);
}

// LANGUAGE wins over LC_ALL, and its first entry counts: "ko:en" with ru_RU gives 8. An empty
// LANGUAGE is passed over, so de_DE decides. LC_ALL set to "C" gives English and still hides the
// Korean LANG.
INSTANTIATE_TEST_SUITE_P(
    Locales, LanguageTest,
    ::testing::Values(LanguageCase{{nullptr, nullptr, nullptr, nullptr}, Device::LANGUAGE_ENGLISH},
                      LanguageCase{{nullptr, nullptr, nullptr, "ko_KR.UTF-8"}, 8},
                      LanguageCase{{nullptr, "ru_RU.UTF-8", nullptr, "ko_KR.UTF-8"}, 7},
                      LanguageCase{{"ko:en", "ru_RU.UTF-8", nullptr, nullptr}, 8},
                      LanguageCase{{"", nullptr, "de_DE", "ru_RU"}, Device::LANGUAGE_OTHER},
                      LanguageCase{{nullptr, "C", nullptr, "ko_KR"}, Device::LANGUAGE_ENGLISH},
                      LanguageCase{{nullptr, nullptr, nullptr, "en_GB.UTF-8"}, 0}));

using KeepScreenOnTest = DrawingTest;

TEST_F(KeepScreenOnTest, TurnsTheScreensaverOffWhileOn) {
    auto window = WindowTarget::create("screen", 60, 80);
    ASSERT_TRUE(window);
    Device::setKeepScreenOn(true);
    // SDL itself is asked, so the effect is checked and not only the stored flag.
    EXPECT_FALSE(SDL_IsScreenSaverEnabled());
    Device::setKeepScreenOn(false);
    EXPECT_TRUE(SDL_IsScreenSaverEnabled());
    EXPECT_FALSE(Device::isKeepScreenOn());
}
