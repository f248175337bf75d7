#include <gtest/gtest.h>

#include "game/ZBJson.h"
#include "support/TextHash.h"

// The reused parser must take and refuse exactly what parse() does, text
// after text, whatever the previous text left in its memory; and so must it
// parsing a text where it lies (escapes decoded in place, a NUL byte
// anywhere refused).
TEST(JsonParserTest, AgreesWithParseTextAfterText) {
    const std::string big = "{\"big\":\"" + std::string(100000, 'x') + "\",\"n\":[1,2,3]}";
    const std::string texts[] = {
        R"({"command":"bet","params":{"user_index":0,"action":1,"coin":3}})",
        big,
        R"({"a":"caf\u00e9","b":"café"})",
        "\"\xff\"",
        std::string("{}\0{}", 5),
        zbtest::nestedArrays(zbjson::kMaxDepth),
        zbtest::nestedArrays(zbjson::kMaxDepth + 1),
        zbtest::nestedArrays(100000),
        "{\"a\":",
        "[1.5,-2,2147483648,true,null]",
        R"({"command":"r_c"})",
        R"({"esc":"a\"b\\c\n\u00e9\ud83d\ude00","k\u0041":1})",
        std::string("{\"a\":\"b\0c\"}", 11),
        std::string("{\"a\":1} \0", 9),
        "\"caf\xc3\xa9\"",
    };
    zbjson::Parser parser;
    for (int round = 0; round < 2; ++round) {
        for (const std::string& text : texts) {
            rapidjson::Document document;
            const bool valid = zbjson::parse(text, document);
            const rapidjson::Value& value = parser.parse(text);
            EXPECT_EQ(zbjson::write(value), zbjson::write(document)) << text.substr(0, 40);
            if (!valid) {
                EXPECT_TRUE(value.IsNull()) << text.substr(0, 40);
            }
            std::string own = text;
            EXPECT_EQ(zbjson::write(parser.parseInPlace(own)), zbjson::write(document))
                << text.substr(0, 40);
        }
    }
}

// A text ending inside a character is refused, read where it lies or not,
// and never read past its end (the text is on the heap, so an over-read
// would meet the sanitizer's guard).
TEST(JsonParserTest, ATextEndingInsideACharacterIsRefusedWithoutReadingPastIt) {
    const std::string partials[] = {"\xC3",         "\xE2", "\xE2\x82",     "\xF0",     "\xF0\x9F",
                                    "\xF0\x9F\x98", "\xF4", "\xF4\x8F\xBF", "\xED\xA0", "\xFF"};
    const std::string starts[] = {R"({"command":"a_u","params":{"user_id":"xxxx)", "\"",
                                  R"({"key_long_enough_for_the_heap)"};
    zbjson::Parser parser;
    for (const std::string& start : starts) {
        for (const std::string& partial : partials) {
            const std::string text = start + partial;
            rapidjson::Document document;
            EXPECT_FALSE(zbjson::parse(text, document)) << text;
            EXPECT_TRUE(parser.parse(text).IsNull()) << text;
            std::string own = text;
            own.shrink_to_fit();
            EXPECT_TRUE(parser.parseInPlace(own).IsNull()) << text;
        }
    }
}

// A text read while an outer one is still being read gets memory of its own.
TEST(JsonParserTest, ANestedReadLeavesTheOuterValueIntact) {
    zbjson::Parser parser;
    std::string outer = R"({"outer":1})", inner = R"({"inner":2})";
    const std::string seen = parser.readInPlace(outer, [&](const rapidjson::Value& value) {
        const std::string nested =
            parser.readInPlace(inner, [](const rapidjson::Value& v) { return zbjson::write(v); });
        return zbjson::write(value) + nested;
    });
    EXPECT_EQ(seen, R"({"outer":1}{"inner":2})");
}
