// Drives one radio link, host or guest side, against a peer whose bytes,
// handshake steps, reads and closing come from the input, interleaved with
// sends and time steps, and checks what a link promises: it pairs only
// after the peer's whole signed handshake and opens only once both have
// confirmed; it hands over exactly the texts its peer sealed (in order, a
// bounded number per pump), never one it did not seal; it ends once and
// says nothing after, keeps its deadlines, and writes to its peer its
// greeting and then, sealed, exactly the texts it accepted.
//
// The input: one byte choosing the side (bit 0: guest), then operations of
// one byte (bits 0-2 the kind) with their arguments.
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "FuzzFailure.h"
#include "FuzzInput.h"
#include "RadioCrypto.h"
#include "RadioFrame.h"
#include "RadioLink.h"
#include "RadioSocket.h"

namespace {
constexpr const char* kLinkAddress = "02:00:00:00:00:01";
constexpr const char* kPeerAddress = "02:00:00:00:00:02";
constexpr double kStep = 0.25;  // seconds of one unit of a time step
// Bytes a host's peer may leave unread before a link that keeps sending
// must have given up: its queue limit plus more than a socket pair buffers.
constexpr size_t kUnreadLimit = radio::RadioLink::kMaxQueuedBytes + (4u << 20);
// Bytes written between two pumps past which the link may not have read
// them all in one pump (it reads at most 1 MiB), so that the deadline
// model no longer knows what the link holds.
constexpr size_t kExactWrites = 512 * 1024;

using zbfuzz::fail;

class Input : public FuzzInput {
  public:
    using FuzzInput::FuzzInput;
    size_t twoBytes() {
        const size_t high = byte();
        return high << 8 | byte();
    }
};

// The loopback listener a guest link connects to, made once.
int listener(uint16_t* port) {
    static uint16_t bound = 0;
    static const int fd = radio::openListener("127.0.0.1", 0, &bound);
    *port = bound;
    return fd;
}

// The keys are made once: making them is the slow part of a run.
const radio::DeviceKey& linkKey() {
    static const radio::DeviceKey key = radio::DeviceKey::generate();
    return key;
}
const radio::DeviceKey& peerKey() {
    static const radio::DeviceKey key = radio::DeviceKey::generate();
    return key;
}

// The peer's end and what the link must have done for it.
class Harness {
  public:
    explicit Harness(bool guestSide) : guestSide_(guestSide), exchange_(!guestSide) {
        const radio::LinkIdentity own{&linkKey(), kLinkAddress, "Link"};
        if (guestSide_) {
            uint16_t port = 0;
            const int listening = listener(&port);
            sockaddr_in endpoint{};
            if (listening < 0 || !radio::makeEndpoint("127.0.0.1", port, endpoint))
                fail("no loopback listener");
            // Connections a link before left in the backlog (its attempts to
            // connect again) are not this one's.
            for (int stale; (stale = ::accept4(listening, nullptr, nullptr, SOCK_CLOEXEC)) >= 0;)
                ::close(stale);
            link_ = radio::RadioLink::connectTo(endpoint, kPeerAddress, peerKey().publicKey, own);
            if (!link_) fail("no connection");
            pollfd ready{listening, POLLIN, 0};
            if (::poll(&ready, 1, 1000) == 1)
                peer_ = ::accept4(listening, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
            // TCP hands bytes over when it likes, so what the link has read
            // by a given pump is not known exactly: the models that need it
            // (deadlines, texts kept back) judge the host side only.
            exact_ = false;
        } else {
            int pair[2];
            if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, pair) != 0)
                fail("no socket pair");
            link_ = radio::RadioLink::accepted(pair[0], in_addr{}, own);
            peer_ = pair[1];
        }
        if (peer_ < 0) fail("no peer end");
    }
    ~Harness() {
        if (peer_ >= 0) ::close(peer_);
    }

    // The peer writes bytes, as many as the socket takes now; true when
    // they all went.
    bool write(const std::string& bytes) {
        if (peer_ < 0 || peerShut_) return false;
        const ssize_t n = ::send(peer_, bytes.data(), bytes.size(), MSG_DONTWAIT | MSG_NOSIGNAL);
        if (n <= 0) return false;
        model_.feed(bytes.data(), size_t(n));
        writtenSincePump_ += size_t(n);
        if (writtenSincePump_ > kExactWrites) exact_ = false;
        radio::Frame frame;
        radio::FrameDecoder::Result result;
        while ((result = model_.next(frame)) == radio::FrameDecoder::Result::kFrame)
            completedSincePump_ = true;
        modelBroken_ = result == radio::FrameDecoder::Result::kMalformed;
        return size_t(n) == bytes.size();
    }
    void writeFrame(radio::FrameKind kind, const std::string& payload) {
        write(radio::encodeFrame(kind, payload));
    }

    // The peer's next handshake step: a host's welcome to the hello it
    // read, or a guest's hello and then its proof. name: the name to greet
    // with (any bytes).
    void greet(const std::string& name) {
        if (keyed_) return;
        const std::string k = exchange_.publicKey() + peerKey().publicKey;
        if (guestSide_) {
            if (linkGreeting_.empty()) {
                writeFrame(radio::FrameKind::kWelcome, std::string(200, 'w'));  // nothing to answer
                return;
            }
            const std::string unsignedWelcome = k + kPeerAddress + name;
            const std::string hash = radio::handshakeHash(
                radio::encodeFrame(radio::FrameKind::kHello, linkGreeting_) +
                radio::encodeFrame(radio::FrameKind::kWelcome, unsignedWelcome));
            const std::string welcome =
                k + peerKey().sign("zanbeck host" + hash) + kPeerAddress + name;
            hash_ = hash;
            if (welcome.size() > radio::kMaxGreetingBytes)
                return writeFrame(radio::FrameKind::kWelcome, welcome);
            if (write(radio::encodeFrame(radio::FrameKind::kWelcome, welcome)))
                keyUp(linkGreeting_.substr(0, radio::kKeyBytes), name);
            return;
        }
        if (hello_.empty()) {
            hello_ = k + kPeerAddress + name;
            writeFrame(radio::FrameKind::kHello, hello_);
            return;
        }
        if (linkGreeting_.size() < 2 * radio::kKeyBytes + radio::kSignatureBytes) return;
        const std::string unsignedWelcome =
            linkGreeting_.substr(0, 2 * radio::kKeyBytes) +
            linkGreeting_.substr(2 * radio::kKeyBytes + radio::kSignatureBytes);
        const std::string hash =
            radio::handshakeHash(radio::encodeFrame(radio::FrameKind::kHello, hello_) +
                                 radio::encodeFrame(radio::FrameKind::kWelcome, unsignedWelcome));
        if (write(radio::encodeFrame(radio::FrameKind::kProof,
                                     peerKey().sign("zanbeck guest" + hash))))
            keyUp(linkGreeting_.substr(0, radio::kKeyBytes), hello_.substr(k.size() + 17));
    }

    // A sealed message from the peer, if it has its keys; junk otherwise.
    void writeSealed(char kind, const std::string& body) {
        if (!keyed_) {
            writeFrame(radio::FrameKind::kSealed, std::string(20, 'j'));
            return;
        }
        const bool whole = write(radio::encodeFrame(radio::FrameKind::kSealed,
                                                    sendSeal_.seal(std::string(1, kind) + body)));
        if (whole && kind == 'T') peerTexts_.push_back(body);
    }

    // The peer reads what is there and checks it against what was sent.
    void read(size_t most) {
        if (peer_ < 0) return;
        std::string got(most, '\0');
        const ssize_t n = ::recv(peer_, &got[0], got.size(), MSG_DONTWAIT);
        if (n <= 0) return;
        unread_ -= std::min(unread_, size_t(n));
        fromLink_.feed(got.data(), size_t(n));
        radio::Frame frame;
        radio::FrameDecoder::Result result;
        while ((result = fromLink_.next(frame)) == radio::FrameDecoder::Result::kFrame)
            readFrame(frame);
        if (result == radio::FrameDecoder::Result::kMalformed) fail("the link wrote a bad frame");
    }

    void closePeer(bool whole) {
        if (peer_ < 0) return;
        if (whole) {
            ::close(peer_);
            peer_ = -1;
        } else {
            ::shutdown(peer_, SHUT_WR);
            peerShut_ = true;
        }
    }

    void send(const std::string& text) {
        const bool takes = opened_ && link_->isOpen() && text.size() <= radio::kMaxTextBytes;
        const bool accepted = link_->send(text);
        if (accepted != takes)
            fail("send accepted what it must refuse, or refused what it must take");
        if (!accepted) return;
        expectedOut_.push_back(text);
        unread_ += radio::kFrameHeaderBytes + 1 + text.size() + radio::kSealOverheadBytes;
    }

    void pump(double dt) {
        std::vector<radio::LinkEvent> events;
        const bool wasClosed = link_->isClosed();
        link_->pump(dt, events);
        time_ += dt;
        if (pairing_ && !opened_) pairingTime_ += dt;
        // The link's clock of an unfinished frame, as it keeps it: counting
        // while a frame is unfinished, from zero after each whole one.
        if (midFrame_) midTime_ += dt;
        if (completedSincePump_) midTime_ = 0;
        midFrame_ = model_.isMidFrame() && !modelBroken_;
        completedSincePump_ = false;
        writtenSincePump_ = 0;
        size_t texts = 0;
        for (const radio::LinkEvent& e : events) {
            if (closed_) fail("an event after the end");
            switch (e.kind) {
                case radio::LinkEvent::kPairing:
                    if (pairing_) fail("paired twice");
                    if (!keyed_) fail("paired without the peer's signed handshake");
                    if (link_->getPeerKey() != peerKey().publicKey ||
                        link_->getPeerAddress() != kPeerAddress || link_->getPeerName() != name_)
                        fail("the peer's key, address or name is not its greeting's");
                    pairing_ = true;
                    link_->confirm(true);
                    break;
                case radio::LinkEvent::kOpened:
                    if (opened_ || !pairing_ || !confirmSent_) fail("opened out of turn");
                    opened_ = true;
                    break;
                case radio::LinkEvent::kText:
                    if (!opened_) fail("a text before the pairing");
                    if (++texts > radio::RadioLink::kMaxTextsPerPump) fail("too many texts a pump");
                    if (peerTexts_.empty() || peerTexts_.front() != e.text)
                        fail("a text the peer never sealed");
                    peerTexts_.pop_front();
                    break;
                case radio::LinkEvent::kResume:
                    fail("a resume the peer never signed");
                    break;
                case radio::LinkEvent::kClosed:
                    closed_ = true;
                    break;
            }
        }
        if (wasClosed && !events.empty()) fail("an event after the end");
        // What a sleeping loop would wait on: the socket while the link lives.
        std::vector<pollfd> descriptors;
        link_->collectPollDescriptors(descriptors);
        if (descriptors.size() > (link_->isClosed() ? 0u : 1u)) fail("a closed link polled");
        if (link_->isConnected() && descriptors.size() != 1) fail("an open link not polled");
        if (link_->isWaitingForPeer() && link_->isClosed()) fail("a closed link waits on its peer");
        if (closed_ != link_->isClosed()) fail("the end reported and the state disagree");
        // Deadlines: the handshake, the pairing, and a frame left unfinished.
        if (!pairing_ && time_ >= radio::RadioLink::kGreetingTimeout && !closed_)
            fail("the greeting deadline passed");
        if (pairing_ && !opened_ && pairingTime_ >= radio::RadioLink::kPairingTimeout && !closed_)
            fail("the pairing deadline passed");
        if (exact_ && midFrame_ && midTime_ >= radio::RadioLink::kFrameTimeout && link_->isOpen())
            fail("the frame deadline passed");
        if (!guestSide_ && unread_ > kUnreadLimit && link_->isOpen())
            fail("the output queue grew without end");
    }

    // After every deadline: a link still open has handed over every text.
    void finish() {
        if (exact_ && link_->isOpen() && !peerTexts_.empty()) fail("texts were kept back");
        link_->close();
    }

  private:
    // The handshake is done on the peer's side: keys, then its confirmation.
    void keyUp(const std::string& linkExchangeKey, const std::string& name) {
        std::string receiveKey, sendKey;
        if (!exchange_.finish(linkExchangeKey, receiveKey, sendKey)) return;
        sendSeal_ = radio::FrameSeal(sendKey);
        receiveSeal_ = radio::FrameSeal(receiveKey);
        keyed_ = true;
        name_ = name;
        confirmSent_ = write(radio::encodeFrame(radio::FrameKind::kSealed, sendSeal_.seal("C1")));
    }

    void readFrame(const radio::Frame& frame) {
        using radio::FrameKind;
        if (frame.kind == FrameKind::kProof) {
            // A guest link's answer to the welcome: its signature over both.
            if (!guestSide_ || hash_.empty() || proofRead_ ||
                !radio::verifySignature(linkKey().publicKey, "zanbeck guest" + hash_,
                                        frame.payload))
                fail("the link wrote a proof out of turn or unsigned");
            proofRead_ = true;
            return;
        }
        if (frame.kind != FrameKind::kSealed) {
            const FrameKind want = guestSide_ ? FrameKind::kHello : FrameKind::kWelcome;
            if (frame.kind != want || !linkGreeting_.empty())
                fail("the link wrote a greeting out of turn");
            const size_t keys = 2 * radio::kKeyBytes + (guestSide_ ? 0 : radio::kSignatureBytes);
            if (frame.payload.size() < keys ||
                frame.payload.compare(radio::kKeyBytes, radio::kKeyBytes, linkKey().publicKey) !=
                    0 ||
                frame.payload.substr(keys) != std::string(kLinkAddress) + "Link")
                fail("the link greeted with another key, address or name");
            linkGreeting_ = frame.payload;
            return;
        }
        std::string plain;
        if (!keyed_ || !receiveSeal_.open(frame.payload, plain) || plain.empty())
            fail("the link wrote a frame that does not open");
        if (plain == "B") return;
        if (plain[0] == 'A' && plain.size() == 9) return;  // its count of texts taken
        if (plain == "C1") {
            if (linkConfirmed_) fail("the link confirmed twice");
            linkConfirmed_ = true;
            return;
        }
        if (plain[0] != 'T' || !linkConfirmed_) fail("the link wrote another message than a text");
        if (expectedOut_.empty() || expectedOut_.front() != plain.substr(1))
            fail("the link wrote another text than it was asked to");
        expectedOut_.pop_front();
    }

    bool guestSide_;
    std::unique_ptr<radio::RadioLink> link_;
    int peer_ = -1;
    bool peerShut_ = false;
    // The peer's side of the handshake.
    radio::KeyExchange exchange_;
    std::string hello_;         // the peer's, as a guest
    std::string linkGreeting_;  // the link's hello or welcome
    std::string name_;          // the peer greeted with
    std::string hash_;          // of the handshake, once the peer welcomed (as a host)
    bool proofRead_ = false;
    bool keyed_ = false;
    bool confirmSent_ = false;
    bool linkConfirmed_ = false;
    radio::FrameSeal sendSeal_, receiveSeal_;
    radio::FrameDecoder model_;  // the peer's bytes, as the link should see them
    bool modelBroken_ = false;
    std::deque<std::string> peerTexts_;    // sealed by the peer, not yet handed over
    radio::FrameDecoder fromLink_;         // what the peer read
    std::deque<std::string> expectedOut_;  // what the link must write, in order
    size_t unread_ = 0;
    bool pairing_ = false;
    bool opened_ = false;
    bool closed_ = false;
    double time_ = 0;
    double pairingTime_ = 0;
    bool midFrame_ = false;  // the peer's stream ends in an unfinished frame
    double midTime_ = 0;
    bool completedSincePump_ = false;
    size_t writtenSincePump_ = 0;
    bool exact_ = true;
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    radio::startCrypto();
    Input in(data, size);
    Harness h(in.byte() & 1);
    while (in.more()) {
        const uint8_t op = in.byte();
        switch (op & 0x07) {
            case 0:  // raw bytes
                h.write(in.bytes(in.byte()));
                break;
            case 1:  // the next handshake step, under a well-formed name or any bytes
                h.greet((op & 0x10) ? in.bytes(in.byte()) : "Peer");
                break;
            case 2: {  // a sealed text of some length, a few bytes from the input
                const size_t length = in.twoBytes() + ((op & 0x08) ? 1 : 0);
                std::string text = in.bytes(std::min<size_t>(length, 16));
                text.resize(std::min(length, radio::kMaxTextBytes + 1), 't');
                h.writeSealed((op & 0x10) ? 'B' : 'T', text);
                break;
            }
            case 3:  // a flood of tiny texts
                for (int i = 0, n = in.byte() * 4; i < n; ++i)
                    h.writeSealed('T', std::string(i % 3, 'f'));
                break;
            case 4:  // time passes
                h.pump(kStep * (op >> 3));
                break;
            case 5: {  // the link sends a text
                const size_t length = in.twoBytes() + ((op & 0x08) ? 1 : 0);
                h.send(std::string(std::min(length, radio::kMaxTextBytes + 1), 's'));
                break;
            }
            case 6:  // the peer reads
                h.read(size_t(in.byte() + 1) << ((op >> 3) & 0x0F));
                break;
            default:  // the peer stops writing or goes away
                h.closePeer(op & 0x08);
                break;
        }
    }
    // Let every deadline pass: the link ends or stays open for a peer that
    // is still there, and hands over all it read.
    for (int i = 0; i < 24; ++i) h.pump(kStep * 2);
    h.finish();
    return 0;
}
