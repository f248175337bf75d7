#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RadioFrame.h"

using radio::encodeFrame;
using radio::Frame;
using radio::FrameDecoder;
using radio::FrameKind;
using Result = FrameDecoder::Result;

namespace {
// Feeds the bytes in pieces cut at the given offsets and collects every
// frame; "!" marks the point where the stream broke.
std::vector<std::string> decodeInPieces(const std::string& bytes, std::vector<size_t> cuts) {
    FrameDecoder decoder;
    std::vector<std::string> out;
    // The end of the bytes is the last cut, so no cuts at all means a single feed. Cuts must be in
    // ascending order, since cut - from is unsigned.
    cuts.push_back(bytes.size());
    size_t from = 0;
    for (size_t cut : cuts) {
        decoder.feed(bytes.data() + from, cut - from);
        from = cut;
        Frame frame;
        Result result;
        // One feed may complete several frames, so the decoder is drained before the next piece.
        // The result that ends the loop tells a wait for more bytes from a broken stream.
        while ((result = decoder.next(frame)) == Result::kFrame)
            out.push_back(std::string(1, static_cast<char>(frame.kind)) + frame.payload);
        if (result == Result::kMalformed) {
            out.push_back("!");
            break;
        }
    }
    return out;
}

// Writes the size high byte first: header('T', 3) is 'T', 0, 0, 0, 3. Built by hand, a header can
// claim a size without its payload. The shift must be signed, as the loop ends at -8.
std::string header(char kind, uint32_t size) {
    std::string bytes(1, kind);
    for (int shift = 24; shift >= 0; shift -= 8) bytes += static_cast<char>((size >> shift) & 0xFF);
    return bytes;
}
}  // namespace

TEST(RadioFrameTest, FramesSurviveASplitAtEveryByteBoundary) {
    const std::string stream = encodeFrame(FrameKind::kHello, "02:00:00:00:00:01Tab") +
                               encodeFrame(FrameKind::kSealed, "") +
                               encodeFrame(FrameKind::kSealed, "{\"server_code\":7}");
    const std::vector<std::string> expected = {"H02:00:00:00:00:01Tab", "S",
                                               "S{\"server_code\":7}"};
    EXPECT_EQ(decodeInPieces(stream, {}), expected);  // all frames in one read
    for (size_t cut = 1; cut < stream.size(); ++cut)
        EXPECT_EQ(decodeInPieces(stream, {cut}), expected) << cut;
    std::vector<size_t> everyByte;
    for (size_t cut = 1; cut < stream.size(); ++cut) everyByte.push_back(cut);
    EXPECT_EQ(decodeInPieces(stream, everyByte), expected);
}

TEST(RadioFrameTest, SizeLimitsAndKindsAreEnforcedAtTheHeader) {
    const std::string longest(radio::kMaxSealedBytes, 'x');
    EXPECT_EQ(decodeInPieces(encodeFrame(FrameKind::kSealed, longest), {}),
              std::vector<std::string>{"S" + longest});
    const std::pair<std::string, std::vector<std::string>> cases[] = {
        // Refused as soon as the header is in, before any payload.
        {header('S', radio::kMaxSealedBytes + 1), {"!"}},
        {header('P', radio::kSignatureBytes + 1), {"!"}},
        {header('T', 1), {"!"}},  // no kind: texts travel sealed only
        {header('H', radio::kMaxGreetingBytes + 1), {"!"}},
        {header('W', 0xFFFFFFFF), {"!"}},
        {header('W', radio::kMaxGreetingBytes) + std::string(radio::kMaxGreetingBytes, 'w'),
         {"W" + std::string(radio::kMaxGreetingBytes, 'w')}},
        {"X", {"!"}},  // unknown kind, known from its first byte
        {std::string(1, '\0'), {"!"}},
        // A broken stream stays broken: nothing after it is decoded.
        {encodeFrame(FrameKind::kSealed, "a") + "?" + encodeFrame(FrameKind::kSealed, "b"),
         {"Sa", "!"}},
        {header('S', 3) + "ab", {}},  // incomplete: waits
    };
    for (const auto& [bytes, frames] : cases) EXPECT_EQ(decodeInPieces(bytes, {}), frames);
}

TEST(RadioFrameTest, MidFrameTellsWhetherAFrameIsUnfinished) {
    FrameDecoder decoder;
    Frame frame;
    const std::string bytes = encodeFrame(FrameKind::kSealed, "abc");
    EXPECT_FALSE(decoder.isMidFrame());
    decoder.feed(bytes.data(), 2);
    EXPECT_EQ(decoder.next(frame), Result::kNeedMore);
    EXPECT_TRUE(decoder.isMidFrame());
    decoder.feed(bytes.data() + 2, bytes.size() - 2);
    EXPECT_EQ(decoder.next(frame), Result::kFrame);
    EXPECT_EQ(frame.payload, "abc");
    EXPECT_FALSE(decoder.isMidFrame());
}
