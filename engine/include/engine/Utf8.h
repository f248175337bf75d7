// UTF-8 decoding and encoding for text layout, text entry and device names. Invalid
// sequences (bad bytes, overlong forms, surrogates, values past U+10FFFF)
// decode as U+FFFD or are dropped, never passed on.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
namespace utf8 {

constexpr uint32_t kReplacement = 0xFFFD;
constexpr uint32_t kInvalid = 0xFFFFFFFF;

// The code point at text[*pos], advancing *pos past it; kInvalid (and one
// byte) for a malformed sequence.
uint32_t next(const std::string& text, size_t* pos);
// Every code point; malformed sequences become U+FFFD.
std::vector<uint32_t> decode(const std::string& text);
void append(std::string* out, uint32_t codepoint);
// The text without its malformed sequences.
std::string sanitize(const std::string& text);
// The first `count` code points of a valid text.
std::string prefix(const std::string& text, size_t count);
size_t length(const std::string& text);
// A valid text without its last code point.
void popBack(std::string* text);

}  // namespace utf8
}  // namespace engine
