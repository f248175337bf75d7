// Wire texts in tests: time stamps masked, deeply nested texts, and an FNV-1a
// hash over a whole game's texts for golden values.
#pragma once

#include <cstdint>
#include <string>

namespace zbtest {

// The time stamps change every second: replace their digits with "T".
inline std::string masked(std::string text) {
    for (const char* key : {"\"server_time\":", "\"device_time\":"}) {
        const size_t at = text.find(key);
        if (at == std::string::npos) continue;
        const size_t digits = at + std::char_traits<char>::length(key);
        const size_t end = text.find_first_not_of("0123456789", digits);
        text.replace(digits, end - digits, "T");
    }
    return text;
}

// A text of depth nested empty arrays, "[[...]]".
inline std::string nestedArrays(int depth) {
    return std::string(depth, '[') + std::string(depth, ']');
}

class TextHash {
  public:
    // Adds the text and a line break, so "ab","c" and "a","bc" differ.
    void add(const std::string& text) {
        for (unsigned char c : text) mix(c);
        mix('\n');
    }
    uint64_t value() const { return value_; }

  private:
    void mix(unsigned char c) { value_ = (value_ ^ c) * 1099511628211ULL; }
    uint64_t value_ = 14695981039346656037ULL;
};

}  // namespace zbtest
