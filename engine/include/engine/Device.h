// Services of the device: keeping the screen on and the user's language.
//
// Language codes: 0 English, 7 Russian, 8 Korean, 1 any other language.
// The language comes from the environment in gettext's order -- the first
// set of LANGUAGE (its first entry), LC_ALL, LC_MESSAGES, LANG -- and is
// English when none is set or the locale is "C" or "POSIX".
#pragma once

#include <string>

namespace engine {

class Device {
  public:
    static constexpr int LANGUAGE_ENGLISH = 0;
    static constexpr int LANGUAGE_OTHER = 1;
    static constexpr int LANGUAGE_RUSSIAN = 7;
    static constexpr int LANGUAGE_KOREAN = 8;

    // Keeps the display from blanking (the screensaver off) while on.
    static void setKeepScreenOn(bool on);
    static bool isKeepScreenOn();

    static int getLanguageCode();
    // The two- or three-letter ISO 639 code ("en", "ko", "ru", ...).
    static std::string getLanguageName();
    // Uses this language (a code such as "ko" or a locale such as
    // "ru_RU.UTF-8") instead of the environment; empty to go back.
    static void setLanguageOverride(const std::string& language);

    // The code of a locale or language name, as getLanguageCode maps it.
    static int languageCodeFor(const std::string& locale);
};

}  // namespace engine
