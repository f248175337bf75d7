// UTF-8 decoding and encoding for text layout, text entry, device names and
// texts crossing to Java (UTF-16). Invalid sequences (bad bytes, overlong
// forms, surrogates, values past U+10FFFF) decode as U+FFFD, are dropped or
// are mended, never passed on.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
namespace utf8 {

constexpr uint32_t kReplacement = 0xFFFD;
constexpr uint32_t kInvalid = 0xFFFFFFFF;
// What each byte of a malformed sequence becomes where a text is mended
// rather than cut short (device names, texts handed to Java).
constexpr char kMendedByte = '?';

// The code point at text[*pos], advancing *pos past it; kInvalid (and one
// byte) for a malformed sequence.
uint32_t next(const std::string& text, size_t* pos);
// Whether the size bytes at text are well-formed UTF-8 throughout.
bool isValid(const char* text, size_t size);
// Every code point; malformed sequences become U+FFFD.
std::vector<uint32_t> decode(const std::string& text);
void append(std::string* out, uint32_t codepoint);
// The text without its malformed sequences.
std::string sanitize(const std::string& text);
// The most combining marks printable() keeps on one character.
constexpr int kMostMarks = 2;
// The text as it can be shown to a reader who must not be misled: without
// malformed sequences, control and format characters (bidirectional
// controls, zero-width characters and joiners, the byte order mark) and
// line or paragraph separators; any other space (and a filler that draws
// nothing) a plain space, runs of them one, none at either end; at most
// kMostMarks combining marks on a character.
std::string printable(const std::string& text);
// The code point at text[*pos] like next(), but a malformed byte reads as
// kMendedByte.
uint32_t nextMended(const std::string& text, size_t* pos);
// The mended text as UTF-16 (code points past U+FFFF as surrogate pairs).
std::vector<uint16_t> toUtf16(const std::string& text);
// UTF-16 code units as UTF-8; an unpaired surrogate becomes U+FFFD.
std::string fromUtf16(const uint16_t* units, size_t count);
// The first `count` code points of a valid text.
std::string prefix(const std::string& text, size_t count);
// The longest start of a valid text that is at most maxBytes long: it is
// cut only between two code points.
std::string prefixBytes(const std::string& text, size_t maxBytes);
size_t length(const std::string& text);
// A valid text without its last code point.
void popBack(std::string* text);

}  // namespace utf8
}  // namespace engine
