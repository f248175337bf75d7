#include "GameRecord.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include "support/StateFolder.h"

namespace {

const std::string kHeader =
    R"({"record":"zanbeck-game","format":1,"version":"1.2.0","language":"en",)"
    R"("opponent":"computer-normal","name":"Player","started":"2026-12-31T06:30:00Z",)"
    R"("seed":15,"clock":1.016667})"
    "\n";

std::string line(double t, const char* key, const std::string& text, bool after = false) {
    GameRecord::Entry entry;
    entry.time = t;
    entry.sent = std::string(key) == "out";
    entry.afterFrame = after;
    entry.text = text;
    return GameRecord::entryLine(entry);
}

TEST(GameRecordTest, LinesReadBackAsWritten) {
    GameRecord::Header header;
    header.version = "1.2.0";
    header.language = "ko";
    header.opponent = "bluetooth";
    header.name = "Ann \"the\" host";
    header.opponentName = "Bob";
    header.started = "2026-12-31T06:30:00Z";
    header.seed = -7;
    header.clock = 12.25;
    const std::string text = GameRecord::headerLine(header) +
                             line(0, "out", R"({"command":"a_u"})") +
                             line(0.016667, "in", R"({"server_code":6,"user_index":0})", true);
    GameRecord record;
    std::string error;
    ASSERT_TRUE(GameRecord::parse(text, &record, &error)) << error;
    EXPECT_EQ(record.header.name, header.name);
    EXPECT_EQ(record.header.opponentName, "Bob");
    EXPECT_EQ(record.header.seed, header.seed);
    EXPECT_EQ(record.header.clock, 12.25);
    EXPECT_EQ(record.header.language, "ko");
    ASSERT_EQ(record.entries.size(), 2u);
    EXPECT_TRUE(record.entries[0].sent);
    EXPECT_FALSE(record.entries[0].afterFrame);
    EXPECT_EQ(record.entries[1].text, R"({"server_code":6,"user_index":0})");
    EXPECT_DOUBLE_EQ(record.entries[1].time, 0.016667);
    EXPECT_TRUE(record.entries[1].afterFrame);
    EXPECT_FALSE(record.cut);
}

// What cannot be replayed gets a clear reason; a damaged last line is only
// cut off.
TEST(GameRecordTest, RecordsThatCannotBeReplayedSayWhy) {
    const std::string text = line(1, "in", "{}");
    struct Case {
        const char* what;
        std::string record;
        const char* reason;  // empty: accepted
        size_t entries;
        bool cut;
    };
    const Case cases[] = {
        {"empty", "", "empty", 0, false},
        {"not a record", "{\"a\":1}\n", "not a zanbeck game record", 0, false},
        {"not JSON", "zanbeck\n", "not valid JSON", 0, false},
        {"newer format",
         R"({"record":"zanbeck-game","format":2,"version":"9.0","language":"en"})"
         "\n",
         "made by a newer version of zanbeck (record format 2; this one reads format 1)", 0, false},
        {"unknown header field",
         R"({"record":"zanbeck-game","format":1,"version":"1","language":"en","run":"sh"})"
         "\n",
         "the header has an unknown field \"run\"", 0, false},
        {"language not ours",
         R"({"record":"zanbeck-game","format":1,"version":"1","language":"../x"})"
         "\n",
         "the header's \"language\" is not valid", 0, false},
        {"opponent not a key",
         R"({"record":"zanbeck-game","format":1,"version":"1","language":"en","opponent":"/etc"})"
         "\n",
         "the header's \"opponent\" is not valid", 0, false},
        {"header only", kHeader, "", 0, false},
        {"whole", kHeader + text + text, "", 2, false},
        {"last line cut short", kHeader + text + text.substr(0, 9), "", 1, true},
        {"last line damaged", kHeader + text + "{\"t\":2}\n", "", 1, true},
        {"damaged in the middle", kHeader + "{\"t\":\n" + text, "line 2 is damaged: not valid JSON",
         0, false},
        {"time going back", kHeader + line(2, "in", "{}") + text + text,
         "line 3 is damaged: its time is not a number of seconds after the one before", 0, false},
        {"two texts",
         kHeader +
             R"({"t":1,"in":"{}","out":"{}"})"
             "\n" +
             text,
         "line 2 is damaged: it needs exactly one text, \"in\" or \"out\", of at most 65536 bytes",
         0, false},
        {"unknown field",
         kHeader +
             R"({"t":1,"in":"{}","file":"/etc/passwd"})"
             "\n" +
             text,
         "line 2 is damaged: an unknown field \"file\"", 0, false},
        {"a day and more", kHeader + line(86401, "in", "{}") + text,
         "line 2 is damaged: its time is not a number of seconds after the one before", 0, false},
    };
    for (const Case& c : cases) {
        GameRecord record;
        std::string error;
        const bool read = GameRecord::parse(c.record, &record, &error);
        EXPECT_EQ(read, std::string(c.reason).empty()) << c.what << ": " << error;
        if (!read) {
            EXPECT_EQ(error, c.reason) << c.what;
            continue;
        }
        EXPECT_EQ(record.entries.size(), c.entries) << c.what;
        EXPECT_EQ(record.cut, c.cut) << c.what;
    }
}

TEST(GameRecordTest, OnlyARegularFileOfBoundedSizeIsRead) {
    zbtest::StateFolder folder;
    GameRecord record;
    std::string error;
    EXPECT_FALSE(GameRecord::load(folder.root(), &record, &error));
    EXPECT_EQ(error, "not a regular file");
    const std::string pipe = folder.root() + "/pipe";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    EXPECT_FALSE(GameRecord::load(pipe, &record, &error));  // never waits for a writer
    EXPECT_EQ(error, "not a regular file");
    const std::string big = folder.root() + "/big.jsonl";
    std::ofstream(big) << kHeader << std::string(GameRecord::kMaxBytes, ' ');
    EXPECT_FALSE(GameRecord::load(big, &record, &error));
    EXPECT_EQ(error, "longer than 8388608 bytes");
    EXPECT_FALSE(GameRecord::load(folder.root() + "/none", &record, &error));
    EXPECT_EQ(error, "No such file or directory");
}

TEST(GameRecordTest, SummaryTellsTheGameFromTheRecordedSide) {
    const std::string text =
        kHeader + line(0, "in", R"({"server_code":6,"user_index":1})") +
        line(
            0.2, "in",
            R"({"server_code":0,"players":[{"name":"CPU","index":0},{"name":"Player","index":1}]})") +
        line(4, "in", R"({"server_code":2,"player1":9})") +
        line(9, "in", R"({"server_code":3,"win_user":1,"player1":9,"player2":53})") +
        line(12, "in", R"({"server_code":2,"player1":3})") +
        line(15, "in", R"({"server_code":3,"win_user":0,"player1":3,"player2":4})") +
        line(15, "in", R"({"server_code":5,"win_user":0})");
    GameRecord record;
    std::string error;
    ASSERT_TRUE(GameRecord::parse(text, &record, &error)) << error;
    const GameRecord::Summary summary = record.summarize();
    EXPECT_EQ(summary.myIndex, 1);
    EXPECT_EQ(summary.opponentName, "CPU");
    EXPECT_EQ(summary.result, GameRecord::Summary::Result::Lost);
    EXPECT_EQ(summary.ending, GameRecord::Summary::Ending::Finished);
    EXPECT_EQ(summary.deals, (std::vector<double>{4, 12}));
    ASSERT_EQ(summary.matches.size(), 2u);
    EXPECT_EQ(summary.matches[0].cards[1], 53);
    EXPECT_EQ(summary.matches[0].winner, 1);
    // Cut short: no end, no result.
    record.entries.resize(4);
    EXPECT_EQ(record.summarize().ending, GameRecord::Summary::Ending::CutShort);
    EXPECT_EQ(record.summarize().result, GameRecord::Summary::Result::None);
}

}  // namespace
