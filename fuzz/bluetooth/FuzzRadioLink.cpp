// Drives one radio link, host or guest side, against a peer whose bytes,
// reads and closing come from the input, interleaved with sends and time
// steps, and checks what a link promises: it greets first and once, hands
// over exactly the texts its peer framed (in order, a bounded number per
// pump), ends once and says nothing after, keeps its deadlines, and writes
// to its peer a greeting and then exactly the texts it accepted.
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

// The peer's end and what the link must have done for it.
class Harness {
  public:
    explicit Harness(bool guestSide) : guestSide_(guestSide) {
        if (guestSide_) {
            uint16_t port = 0;
            const int listening = listener(&port);
            sockaddr_in endpoint{};
            if (listening < 0 || !radio::makeEndpoint("127.0.0.1", port, endpoint))
                fail("no loopback listener");
            link_ = radio::RadioLink::connectTo(endpoint, kPeerAddress, kLinkAddress, "Link");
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
            link_ = radio::RadioLink::accepted(pair[0], in_addr{}, kLinkAddress, "Link");
            peer_ = pair[1];
        }
        if (peer_ < 0) fail("no peer end");
        // The link greets a peer with its own greeting, then sends texts.
        expectedOut_.push_back(
            radio::Frame{guestSide_ ? radio::FrameKind::kHello : radio::FrameKind::kWelcome,
                         std::string(kLinkAddress) + "Link"});
    }
    ~Harness() {
        if (peer_ >= 0) ::close(peer_);
    }

    // The peer writes bytes, as many as the socket takes now.
    void write(const std::string& bytes) {
        if (peer_ < 0 || peerShut_) return;
        const ssize_t n = ::send(peer_, bytes.data(), bytes.size(), MSG_DONTWAIT | MSG_NOSIGNAL);
        if (n <= 0) return;
        model_.feed(bytes.data(), size_t(n));
        writtenSincePump_ += size_t(n);
        if (writtenSincePump_ > kExactWrites) exact_ = false;
        radio::Frame frame;
        radio::FrameDecoder::Result result;
        while ((result = model_.next(frame)) == radio::FrameDecoder::Result::kFrame) {
            peerFrames_.push_back(frame);
            completedSincePump_ = true;
        }
        modelBroken_ = result == radio::FrameDecoder::Result::kMalformed;
    }
    void writeFrame(radio::FrameKind kind, const std::string& payload) {
        write(radio::encodeFrame(kind, payload));
    }
    static std::string peerGreeting(const std::string& name) { return kPeerAddress + name; }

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
        while ((result = fromLink_.next(frame)) == radio::FrameDecoder::Result::kFrame) {
            // Heartbeats come whenever the link has been quiet, once greeted.
            if (frame.kind == radio::FrameKind::kBeat) {
                if (!greetingRead_) fail("a heartbeat before the greeting");
                if (!frame.payload.empty()) fail("a heartbeat with a payload");
                continue;
            }
            greetingRead_ = true;
            if (expectedOut_.empty()) fail("the link wrote a frame it was never asked to");
            const radio::Frame& want = expectedOut_.front();
            if (frame.kind != want.kind || frame.payload != want.payload)
                fail("the link wrote another frame than it was asked to");
            expectedOut_.pop_front();
        }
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
        expectedOut_.push_back(radio::Frame{radio::FrameKind::kText, text});
        unread_ += radio::kFrameHeaderBytes + text.size();
    }

    void pump(double dt) {
        std::vector<radio::LinkEvent> events;
        const bool wasClosed = link_->isClosed();
        link_->pump(dt, events);
        time_ += dt;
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
                case radio::LinkEvent::kOpened:
                    if (opened_) fail("opened twice");
                    opened_ = true;
                    checkGreeting();
                    break;
                case radio::LinkEvent::kText:
                    if (!opened_) fail("a text before the greeting");
                    dropHeartbeats();
                    if (++texts > radio::RadioLink::kMaxTextsPerPump) fail("too many texts a pump");
                    if (peerFrames_.empty() ||
                        peerFrames_.front().kind != radio::FrameKind::kText ||
                        peerFrames_.front().payload != e.text)
                        fail("a text the peer never framed");
                    peerFrames_.pop_front();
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
        if (link_->isOpen() && descriptors.size() != 1) fail("an open link not polled");
        if (link_->isWaitingForPeer() && link_->isClosed()) fail("a closed link waits on its peer");
        if (closed_ != link_->isClosed()) fail("the end reported and the state disagree");
        // Deadlines: the greeting, and a frame the peer left unfinished.
        if (!opened_ && time_ >= radio::RadioLink::kGreetingTimeout && !closed_)
            fail("the greeting deadline passed");
        if (exact_ && midFrame_ && midTime_ >= radio::RadioLink::kFrameTimeout && link_->isOpen())
            fail("the frame deadline passed");
        if (!guestSide_ && unread_ > kUnreadLimit && link_->isOpen())
            fail("the output queue grew without end");
    }

    // After every deadline: a link still open has handed over every text.
    void finish() {
        dropHeartbeats();
        if (exact_ && link_->isOpen() && !peerFrames_.empty()) fail("texts were kept back");
        link_->close();
    }

  private:
    // The peer's heartbeats after its greeting are no texts.
    void dropHeartbeats() {
        while (opened_ && !peerFrames_.empty() &&
               peerFrames_.front().kind == radio::FrameKind::kBeat)
            peerFrames_.pop_front();
    }
    // The first frame the peer sent was taken as its greeting.
    void checkGreeting() {
        if (peerFrames_.empty()) fail("opened without a greeting");
        const radio::Frame greeting = peerFrames_.front();
        peerFrames_.pop_front();
        const radio::FrameKind want =
            guestSide_ ? radio::FrameKind::kWelcome : radio::FrameKind::kHello;
        if (greeting.kind != want) fail("opened on the wrong greeting");
        if (link_->getPeerAddress() != greeting.payload.substr(0, radio::kAddressLength) ||
            link_->getPeerName() != greeting.payload.substr(radio::kAddressLength))
            fail("the peer's name or address is not the greeting's");
    }

    bool guestSide_;
    std::unique_ptr<radio::RadioLink> link_;
    int peer_ = -1;
    bool peerShut_ = false;
    radio::FrameDecoder model_;            // the peer's bytes, as the link should see them
    std::deque<radio::Frame> peerFrames_;  // framed by the peer, not yet accounted for
    bool modelBroken_ = false;
    radio::FrameDecoder fromLink_;          // what the peer read
    bool greetingRead_ = false;             // the peer has read the link's greeting
    std::deque<radio::Frame> expectedOut_;  // what the link must write, in order
    size_t unread_ = 0;
    bool opened_ = false;
    bool closed_ = false;
    double time_ = 0;
    bool midFrame_ = false;  // the peer's stream ends in an unfinished frame
    double midTime_ = 0;
    bool completedSincePump_ = false;
    size_t writtenSincePump_ = 0;
    bool exact_ = true;
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Input in(data, size);
    Harness h(in.byte() & 1);
    while (in.more()) {
        const uint8_t op = in.byte();
        switch (op & 0x07) {
            case 0:  // raw bytes
                h.write(in.bytes(in.byte()));
                break;
            case 1: {  // a greeting: well formed, or any name bytes
                const radio::FrameKind kind =
                    (op & 0x08) ? radio::FrameKind::kWelcome : radio::FrameKind::kHello;
                const std::string name = (op & 0x10) ? in.bytes(in.byte()) : "Peer";
                h.writeFrame(kind, h.peerGreeting(name));
                break;
            }
            case 2: {  // a text frame of some length, a few bytes from the input
                const size_t length = in.twoBytes() + ((op & 0x08) ? 1 : 0);
                std::string text = in.bytes(std::min<size_t>(length, 16));
                text.resize(std::min(length, radio::kMaxTextBytes + 1), 't');
                h.write(radio::encodeFrame(radio::FrameKind::kText, text));
                break;
            }
            case 3:  // a flood of tiny texts
                for (int i = 0, n = in.byte() * 4; i < n; ++i)
                    h.writeFrame(radio::FrameKind::kText, std::string(i % 3, 'f'));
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
