// Reads arbitrary bytes as a game record, as a record a player was sent
// would be read, and checks that what is accepted stays within the reader's
// bounds (texts, lines, times in order, a known language and opponent), that
// it reads the same again when written back, and that its summary never
// reads what is not there.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzFailure.h"
#include "GameRecord.h"
#include "scenes/ZBStatistics.h"

using zbfuzz::fail;

namespace {
// Times are written to the microsecond.
constexpr double kWrittenTime = 1e-6;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    GameRecord record;
    std::string error;
    if (!GameRecord::parse(text, &record, &error)) {
        if (error.empty()) fail("refused without a reason", text);
        return 0;
    }
    const GameRecord::Header& h = record.header;
    if (h.language != "ko" && h.language != "en" && h.language != "ru")
        fail("a language not ours", text);
    if (!h.opponent.empty() && !ZBStatistics::isOpponentKey(h.opponent))
        fail("an opponent that is no key", text);
    if (record.entries.size() > GameRecord::kMaxEntries) fail("too many texts", text);
    double before = 0;
    std::string again = GameRecord::headerLine(h);
    for (const GameRecord::Entry& entry : record.entries) {
        if (entry.text.size() > GameRecord::kMaxTextBytes) fail("a text over the limit", text);
        if (!(entry.time >= before) || entry.time > GameRecord::kMaxSeconds)
            fail("times out of order or range", text);
        before = entry.time;
        again += GameRecord::entryLine(entry);
    }
    GameRecord reread;
    if (!GameRecord::parse(again, &reread, &error)) fail("written back, refused", again);
    if (reread.entries.size() != record.entries.size() || reread.cut ||
        reread.header.name != h.name || reread.header.opponentName != h.opponentName ||
        reread.header.seed != h.seed || reread.header.version != h.version)
        fail("written back, read otherwise", again);
    for (size_t i = 0; i < record.entries.size(); ++i) {
        const GameRecord::Entry& a = record.entries[i];
        const GameRecord::Entry& b = reread.entries[i];
        if (a.text != b.text || a.sent != b.sent || a.afterFrame != b.afterFrame ||
            std::fabs(a.time - b.time) > kWrittenTime)
            fail("an entry written back, read otherwise", again);
    }
    const GameRecord::Summary summary = record.summarize();
    if (summary.matches.size() > record.entries.size() ||
        summary.deals.size() > record.entries.size())
        fail("a summary of more than there is", text);
    return 0;
}
