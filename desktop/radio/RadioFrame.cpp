#include "RadioFrame.h"

namespace radio {

namespace {
// Consumed bytes are dropped from the buffer's front once they are this many
// and at least half of it, so feeding stays linear.
constexpr size_t kCompactBytes = 4096;
}  // namespace

bool isFrameKind(uint8_t kind) {
    return maxPayloadBytes(kind) > 0;
}

size_t maxPayloadBytes(uint8_t kind) {
    switch (static_cast<FrameKind>(kind)) {
        case FrameKind::kHello:
        case FrameKind::kWelcome:
        case FrameKind::kResume:
            return kMaxGreetingBytes;
        case FrameKind::kProof:
            return kSignatureBytes;
        case FrameKind::kSealed:
            return kMaxSealedBytes;
    }
    return 0;
}

void writeFrameHeader(FrameKind kind, size_t size, char* out) {
    const uint32_t length = static_cast<uint32_t>(size);
    out[0] = static_cast<char>(kind);
    for (int i = 0; i < 4; ++i) out[1 + i] = static_cast<char>((length >> (24 - 8 * i)) & 0xFF);
}

std::string encodeFrame(FrameKind kind, const std::string& payload) {
    std::string bytes(kFrameHeaderBytes, '\0');
    writeFrameHeader(kind, payload.size(), &bytes[0]);
    bytes += payload;
    return bytes;
}

void FrameDecoder::feed(const char* data, size_t size) {
    if (malformed_ || size == 0) return;
    if (start_ >= kCompactBytes && start_ * 2 >= buffer_.size()) {
        buffer_.erase(0, start_);
        start_ = 0;
    }
    buffer_.append(data, size);
}

FrameDecoder::Result FrameDecoder::next(Frame& frame) {
    if (malformed_) return Result::kMalformed;
    const size_t available = buffer_.size() - start_;
    if (available == 0) return Result::kNeedMore;
    const auto* header = reinterpret_cast<const unsigned char*>(buffer_.data() + start_);
    // The kind byte and the length are checked as soon as they are here, so
    // a bad frame is refused before its payload is buffered.
    if (!isFrameKind(header[0])) {
        malformed_ = true;
        return Result::kMalformed;
    }
    if (available < kFrameHeaderBytes) return Result::kNeedMore;
    const uint32_t size = (uint32_t(header[1]) << 24) | (uint32_t(header[2]) << 16) |
                          (uint32_t(header[3]) << 8) | uint32_t(header[4]);
    if (size > maxPayloadBytes(header[0])) {
        malformed_ = true;
        return Result::kMalformed;
    }
    if (available - kFrameHeaderBytes < size) return Result::kNeedMore;
    frame.kind = static_cast<FrameKind>(header[0]);
    frame.payload.assign(buffer_, start_ + kFrameHeaderBytes, size);
    start_ += kFrameHeaderBytes + size;
    if (start_ == buffer_.size()) {
        buffer_.clear();
        start_ = 0;
    }
    return Result::kFrame;
}

}  // namespace radio
