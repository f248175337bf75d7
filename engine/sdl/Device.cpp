/*
 * Keeps two settings shared by the whole process, the screen saver choice and a language override,
 * and turns locale names into language codes. The language is worked out afresh at each query,
 * from the override if it is set and otherwise from the environment.
 */
#include "engine/Device.h"

#include <SDL.h>

#include <cctype>
#include <cstdlib>

namespace engine {

namespace {
bool keepScreenOn = false;
std::string languageOverride;

// The language part of a locale: "ko_KR.UTF-8" -> "ko", "C" -> "en".
std::string languageOf(const std::string& locale) {
    std::string lang;
    for (char c : locale) {
        if (c == '_' || c == '.' || c == '@' || c == '-' || c == ':') break;
        lang += char(std::tolower(static_cast<unsigned char>(c)));
    }
    // The text is lowercase by now, so "POSIX" gives English too, as does a locale with nothing
    // before its first separator, such as ".UTF-8".
    if (lang.empty() || lang == "c" || lang == "posix") return "en";
    return lang;
}

std::string environmentLocale() {
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        // A variable set to nothing counts as unset, and the next one is tried.
        if (value && *value) return value;
    }
    return "";
}
}  // namespace

void Device::setKeepScreenOn(bool on) {
    keepScreenOn = on;
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return;  // applied when the window opens
    if (on) {
        SDL_DisableScreenSaver();
    } else {
        SDL_EnableScreenSaver();
    }
}

bool Device::isKeepScreenOn() {
    return keepScreenOn;
}

std::string Device::getLanguageName() {
    return languageOf(languageOverride.empty() ? environmentLocale() : languageOverride);
}

int Device::getLanguageCode() {
    return languageCodeFor(getLanguageName());
}

void Device::setLanguageOverride(const std::string& language) {
    languageOverride = language;
}

int Device::languageCodeFor(const std::string& locale) {
    const std::string lang = languageOf(locale);
    if (lang == "en") return LANGUAGE_ENGLISH;
    if (lang == "ru") return LANGUAGE_RUSSIAN;
    if (lang == "ko") return LANGUAGE_KOREAN;
    return LANGUAGE_OTHER;
}

}  // namespace engine
