#include <gtest/gtest.h>

#include <limits>

#include "game/ZBJson.h"
#include "support/TextHash.h"

TEST(JsonTest, ParsesValidTextsAndRejectsTheRest) {
    struct Case {
        std::string text;
        bool valid;
    } cases[] = {
        {"{\"a\":1}", true},
        {"[1,2]", true},
        {"\"text\"", true},
        {"", false},
        {"{\"a\":}", false},
        {"{} trailing", false},
        {std::string("{}\0{}", 5), false},  // a NUL byte would hide the rest
        {"\"\xff\"", false},                // not UTF-8
        // Only what can be written back and read as itself: no number past a
        // double's range, no string that is not UTF-8 however it is spelt.
        {"[1.7976931348623157e308,-4.9e-324,1e-400]", true},
        {"[1.8e308]", false},
        {"{\"x\":-1.8e308}", false},
        {"[1e99999]", false},
        {R"(["\ud83d\ude00","\u00e9","a\u0000b"])", true},
        {R"(["\uDFAA"])", false},  // a low half with no high half before it
        {R"({"\uDC00":1})", false},
        {R"(["\uD800x"])", false},
        {"[\"\xED\xBE\xAA\"]", false},      // a surrogate half written as UTF-8
        {"[\"\xC0\x80\"]", false},          // an overlong NUL
        {"[\"\xF4\x90\x80\x80\"]", false},  // past U+10FFFF
        {"{\"\xE2\x82\":1}", false},        // a key cut inside a character
        {zbtest::nestedArrays(zbjson::kMaxDepth), true},
        {zbtest::nestedArrays(zbjson::kMaxDepth + 1), false},
        {zbtest::nestedArrays(200000), false},  // must not overflow the stack anywhere
    };
    for (const Case& c : cases) {
        rapidjson::Document document;
        EXPECT_EQ(zbjson::parse(c.text, document), c.valid) << c.text.substr(0, 40);
        if (!c.valid) {
            EXPECT_TRUE(document.IsNull());
        }
    }
}

TEST(JsonTest, TypedReadsLeaveTheFieldAloneOnMissingOrWrongType) {
    rapidjson::Document document;
    ASSERT_TRUE(zbjson::parse(R"({"int":7,"big":2147483648,"float":1.5,"text":"a\"b","null":null})",
                              document));
    int32_t value = -1;
    EXPECT_TRUE(zbjson::readInt(document, "int", value));
    EXPECT_EQ(value, 7);
    for (const char* key : {"big", "float", "text", "null", "missing"}) {
        value = -1;
        EXPECT_FALSE(zbjson::readInt(document, key, value)) << key;
        EXPECT_EQ(value, -1) << key;
    }
    std::string text = "unchanged";
    EXPECT_FALSE(zbjson::readString(document, "int", text));
    EXPECT_EQ(text, "unchanged");
    EXPECT_TRUE(zbjson::readString(document, "text", text));
    EXPECT_EQ(text, "a\"b");

    rapidjson::Document array;
    ASSERT_TRUE(zbjson::parse("[1]", array));
    EXPECT_FALSE(zbjson::readInt(array, "int", value));  // not an object

    // Several at once, in one pass: the same rules, and the first of two
    // members of one name counts, as for a single read.
    rapidjson::Document twice;
    ASSERT_TRUE(zbjson::parse(R"({"a":1,"b":"x","a":2,"c":3})", twice));
    int32_t a = -1, b = -1, c = -1, d = -1;
    EXPECT_EQ(zbjson::readInts(twice, {{"c", &c}, {"a", &a}, {"b", &b}, {"d", &d}}), 2);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, -1);
    EXPECT_EQ(c, 3);
    EXPECT_EQ(d, -1);
    EXPECT_EQ(zbjson::readInts(array, {{"a", &a}}), 0);
}

TEST(JsonTest, ObjectWriterKeepsMemberOrderAndEscapes) {
    zbjson::ObjectWriter writer;
    writer.add("b", 1).add("a", std::string("q\"\\")).beginArray("list");
    writer.beginObject().add("x", -2).endObject().endArray().addNull("n");
    EXPECT_EQ(writer.finish(), R"({"b":1,"a":"q\"\\","list":[{"x":-2}],"n":null})");
}

TEST(JsonTest, ObjectWriterWritesIntegerMembersAsRapidJsonDoes) {
    // Integers, first and later members, nested objects, objects in arrays
    // and names to escape: the same bytes as RapidJSON's own writer.
    const int32_t numbers[] = {0,
                               7,
                               -1,
                               42,
                               1000000,
                               std::numeric_limits<int32_t>::min(),
                               std::numeric_limits<int32_t>::max()};
    rapidjson::StringBuffer expected;
    rapidjson::Writer<rapidjson::StringBuffer> reference(expected);
    zbjson::ObjectWriter writer;
    reference.StartObject();
    for (int32_t n : numbers) {
        reference.Key("server_code");
        reference.Int(n);
        writer.add("server_code", n);
    }
    reference.Key("q\"");
    reference.Int(1);
    writer.add("q\"", 1);
    reference.Key("params");
    reference.StartObject();
    reference.Key("coin");
    reference.Int(-5);
    reference.EndObject();
    writer.beginObject("params").add("coin", -5).endObject();
    reference.Key("players");
    reference.StartArray();
    writer.beginArray("players");
    for (int32_t n : numbers) {
        reference.StartObject();
        reference.Key("index");
        reference.Int(n);
        reference.Key("a");
        reference.Int(n);
        reference.EndObject();
        writer.beginObject().add("index", n).add("a", n).endObject();
    }
    reference.EndArray();
    writer.endArray();
    reference.Key("state");
    reference.Int(3);
    reference.EndObject();
    EXPECT_EQ(writer.add("state", 3).finish(), expected.GetString());
}

TEST(JsonTest, ObjectWriterWritesNamesAndTextsAsRapidJsonDoes) {
    // Plain texts are copied in one piece, the others escaped by the writer:
    // either way the bytes RapidJSON's own writer gives. Every byte that
    // needs escaping, and some that do not, at every place of texts of up
    // to 20 bytes.
    auto same = [](const std::string& text) {
        rapidjson::StringBuffer expected;
        rapidjson::Writer<rapidjson::StringBuffer> reference(expected);
        reference.StartObject();
        reference.Key(text.data(), rapidjson::SizeType(text.size()));
        reference.String(text.data(), rapidjson::SizeType(text.size()));
        reference.EndObject();
        zbjson::ObjectWriter writer;
        return writer.add({text.data(), text.size()}, text).finish() == expected.GetString();
    };
    const char bytes[] = {'"', '\\', '\0', '\x01', '\t', '\n', '\x1f', ' ', '\x7f', '\x80', '\xff'};
    EXPECT_TRUE(same(""));
    for (size_t length = 1; length <= 20; ++length) {
        for (size_t at = 0; at < length; ++at) {
            for (char c : bytes) {
                std::string text(length, 'a');
                text[at] = c;
                EXPECT_TRUE(same(text)) << length << " bytes, " << int(c) << " at " << at;
            }
        }
    }
    EXPECT_TRUE(same("caf\xc3\xa9"));
}
