#include <gtest/gtest.h>

#include "game/ZBJson.h"
#include "support/TextHash.h"

// The reused parser must take and refuse exactly what parse() does, text
// after text, whatever the previous text left in its memory.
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
        }
    }
}
