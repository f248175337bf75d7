#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Utf8.h"

using namespace engine;

TEST(Utf8Test, TextsCrossToUtf16AndBackWithMalformedBytesMended) {
    struct Case {
        std::string text;
        std::vector<uint16_t> units;
        std::string back;  // the text as it comes back
    };
    const Case cases[] = {
        {"", {}, ""},
        {"a\"b", {'a', '"', 'b'}, "a\"b"},
        {std::string("a\0b", 3), {'a', 0, 'b'}, std::string("a\0b", 3)},
        {"\xED\x95\x9C\xD0\x96", {0xD55C, 0x0416}, "\xED\x95\x9C\xD0\x96"},  // Hangul, Cyrillic
        {"\xF0\x9F\x98\x80", {0xD83D, 0xDE00}, "\xF0\x9F\x98\x80"},          // an emoji
        {"a\xFF"
         "b",
         {'a', '?', 'b'},
         "a?b"},
        {"\xF0\x9F\x98", {'?', '?', '?'}, "???"},  // an emoji cut short
        {"\xED\xA0\x80", {'?', '?', '?'}, "???"},  // a surrogate written as UTF-8
    };
    for (const Case& c : cases) {
        EXPECT_EQ(utf8::toUtf16(c.text), c.units) << c.text;
        EXPECT_EQ(utf8::fromUtf16(c.units.data(), c.units.size()), c.back) << c.text;
        EXPECT_EQ(utf8::isValid(c.text.data(), c.text.size()), c.back == c.text) << c.text;
    }
}

TEST(Utf8Test, UnpairedSurrogatesFromUtf16BecomeTheReplacementCharacter) {
    // Three units stand alone: the first is followed by x, and DE00 comes before D83D, which is
    // the wrong order for a pair. Each becomes EF BF BD, the UTF-8 form of U+FFFD.
    const std::vector<uint16_t> units = {0xD83D, 'x', 0xDE00, 0xD83D};
    EXPECT_EQ(utf8::fromUtf16(units.data(), units.size()), "\xEF\xBF\xBDx\xEF\xBF\xBD\xEF\xBF\xBD");
}

// What a name may show: nothing that hides or reorders the rest of it.
TEST(Utf8Test, PrintableKeepsOnlyWhatShowsAsItIs) {
    const struct {
        std::string text, shown;
    } cases[] = {
        {"Tablet", "Tablet"},
        {"\xEB\x82\xB4 \xD0\x81\xD0\xB6 \xF0\x9F\x98\x80",
         "\xEB\x82\xB4 \xD0\x81\xD0\xB6 \xF0\x9F\x98\x80"},
        {"\u202Emv", "mv"},                      // a right-to-left override
        {"\u2067a\u2069b\u200F", "ab"},          // isolates and marks
        {"a\u200Bb\u200D\uFEFFc\u00AD", "abc"},  // zero-width, joiner, byte order mark
        {"a\x01\x1B\x7F\u0085b\u2028c", "abc"},  // controls and a line separator
        {"  a \u00A0\u3000 b\u3164", "a b"},     // other spaces and a filler
        {"\u0301e\u0301\u0302\u0303\u0304", "e\u0301\u0302"},  // marks: none alone, two stacked
        {"a\xFF\xC0\x80"
         "b",
         "ab"},  // malformed bytes
        {"\u200B\u200B", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(utf8::printable(c.text), c.shown) << c.text;
}
