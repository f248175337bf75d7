// The frames the desktop radio speaks over TCP: one kind byte, the payload
// length as four bytes big-endian, then the payload. The decoder takes
// bytes as they come (split or coalesced) and hands back whole frames; a
// frame of an unknown kind or over its kind's size limit is malformed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace radio {

enum class FrameKind : uint8_t {
    kHello = 'H',    // guest to host, first: its exchange key, device key, address and name
    kWelcome = 'W',  // host to guest, the answer: the same of the host, and its signature
    kProof = 'P',    // guest to host, last of the handshake: the guest's signature
    kResume = 'R',   // guest to host, first, on a link it resumes: a hello naming the link
    kSealed = 'S',   // either way after the handshake: one sealed message
};

struct Frame {
    FrameKind kind = FrameKind::kSealed;
    std::string payload;
};

constexpr size_t kFrameHeaderBytes = 5;
// The longest text carried, in bytes.
constexpr size_t kMaxTextBytes = 64 * 1024;
// A device name's longest form in bytes (the Bluetooth limit), and the
// length of a device address ("XX:XX:XX:XX:XX:XX").
constexpr size_t kMaxNameBytes = 248;
constexpr size_t kAddressLength = 17;
// Keys and signatures in the handshake.
constexpr size_t kKeyBytes = 32;
constexpr size_t kSignatureBytes = 64;
// The longest hello, resume hello or welcome: two keys, a signature (or a
// link's name and count, which are shorter), an address and a device name.
constexpr size_t kMaxGreetingBytes =
    2 * kKeyBytes + kSignatureBytes + kAddressLength + kMaxNameBytes;
// A sealed message: its kind, then for a text the text, sealed with a
// 16-byte tag.
constexpr size_t kSealOverheadBytes = 16;
constexpr size_t kMaxSealedBytes = 1 + kMaxTextBytes + kSealOverheadBytes;

// Whether the byte is a frame kind, and the size limit of a kind's payload
// (0 for a byte that is no kind).
bool isFrameKind(uint8_t kind);
size_t maxPayloadBytes(uint8_t kind);

// The frame's bytes. The payload must fit the kind's limit.
std::string encodeFrame(FrameKind kind, const std::string& payload);
// Writes a frame's header (kFrameHeaderBytes) for a payload of that size.
void writeFrameHeader(FrameKind kind, size_t size, char* out);

class FrameDecoder {
  public:
    enum class Result {
        kNeedMore,   // no whole frame buffered yet
        kFrame,      // one frame taken
        kMalformed,  // the stream is broken; it stays so
    };

    void feed(const char* data, size_t size);
    // Takes the next whole frame out of what was fed.
    Result next(Frame& frame);
    // Bytes of an unfinished frame are buffered.
    bool isMidFrame() const { return buffer_.size() > start_; }

  private:
    std::string buffer_;
    size_t start_ = 0;  // where the next frame begins in buffer_
    bool malformed_ = false;
};

}  // namespace radio
