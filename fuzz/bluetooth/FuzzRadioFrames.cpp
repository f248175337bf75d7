// Decodes arbitrary byte streams cut into arbitrary pieces and checks that
// the frames do not depend on the cuts, stay within their limits, and are
// exactly the bytes they were decoded from.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzFailure.h"
#include "RadioFrame.h"

namespace {
using zbfuzz::fail;

// The frames of stream fed in pieces of the given sizes (cycled), and
// whether the stream broke.
std::vector<radio::Frame> decode(const std::string& stream, const std::string& pieces,
                                 bool& malformed) {
    radio::FrameDecoder decoder;
    std::vector<radio::Frame> frames;
    malformed = false;
    size_t at = 0;
    for (size_t i = 0; at < stream.size() && !malformed; ++i) {
        size_t piece = pieces.empty() ? stream.size()
                                      : 1 + static_cast<unsigned char>(pieces[i % pieces.size()]);
        if (piece > stream.size() - at) piece = stream.size() - at;
        decoder.feed(stream.data() + at, piece);
        at += piece;
        radio::Frame frame;
        radio::FrameDecoder::Result result;
        while ((result = decoder.next(frame)) == radio::FrameDecoder::Result::kFrame)
            frames.push_back(frame);
        malformed = result == radio::FrameDecoder::Result::kMalformed;
    }
    return frames;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The first byte says how many of the next bytes give the piece sizes.
    if (size == 0) return 0;
    const size_t cutBytes = data[0] % 16;
    if (size < 1 + cutBytes) return 0;
    const std::string pieces(reinterpret_cast<const char*>(data + 1), cutBytes);
    const std::string stream(reinterpret_cast<const char*>(data + 1 + cutBytes),
                             size - 1 - cutBytes);

    bool wholeMalformed = false, piecesMalformed = false;
    const std::vector<radio::Frame> whole = decode(stream, "", wholeMalformed);
    const std::vector<radio::Frame> cut = decode(stream, pieces, piecesMalformed);
    if (wholeMalformed != piecesMalformed || whole.size() != cut.size())
        fail("cuts changed frames");
    std::string encoded;
    for (size_t i = 0; i < whole.size(); ++i) {
        if (whole[i].kind != cut[i].kind || whole[i].payload != cut[i].payload)
            fail("cuts changed a frame");
        if (whole[i].payload.size() > radio::maxPayloadBytes(static_cast<uint8_t>(whole[i].kind)))
            fail("a frame over its limit");
        encoded += radio::encodeFrame(whole[i].kind, whole[i].payload);
    }
    if (stream.compare(0, encoded.size(), encoded) != 0) fail("frames are not the bytes read");
    return 0;
}
