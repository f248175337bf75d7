// The one language every screen speaks, numbered by the platform's language
// code (engine::Device's), and a text in each language the game knows: the
// game's own screens, the Bluetooth lobby and the desktop's windows all pick
// their texts through it.
#pragma once

#include <cstdint>
#include <string>

class VekLanguage {
  public:
    // The platform's codes; any other language has its own code and reads
    // English.
    static constexpr int32_t kEnglish = 0;
    static constexpr int32_t kRussian = 7;
    static constexpr int32_t kKorean = 8;

    VekLanguage() = delete;

    // A text in each language; a language without its own text (null) reads
    // the English one.
    struct Text {
        const char* english;
        const char* korean;
        const char* russian = nullptr;
    };

    // The device's language, set once at start-up; English until then.
    static void set(int32_t code) { current = code; }
    static int32_t get() { return current; }
    // The text in the language set.
    static const char* pick(const Text& text) {
        if (current == kKorean && text.korean) return text.korean;
        if (current == kRussian && text.russian) return text.russian;
        return text.english;
    }
    // The code of a language name: "ko" and "ko_KR" Korean, "ru" Russian,
    // every other name English.
    static int32_t codeOf(const std::string& name) {
        if (name == "ko" || name == "ko_KR") return kKorean;
        if (name == "ru") return kRussian;
        return kEnglish;
    }

  private:
    static inline int32_t current = kEnglish;
};
