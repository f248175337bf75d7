#include "RadioLink.h"

#include <sys/socket.h>

#include <cerrno>

#include "RadioIdentity.h"
#include "RadioSocket.h"

namespace radio {

namespace {
// Bytes read per call, and at most per pump, so one busy peer cannot hold
// up the frame.
constexpr size_t kReadChunk = 64 * 1024;
constexpr size_t kMaxReadPerPump = 1 << 20;

// A greeting's payload: the 17-character address, then the name.
std::string makeGreeting(const std::string& address, const std::string& name) {
    return address + name;
}

bool readGreeting(const std::string& payload, std::string& address, std::string& name) {
    if (payload.size() < kAddressLength) return false;
    address = payload.substr(0, kAddressLength);
    name = payload.substr(kAddressLength);
    return isDeviceAddress(address) && isDeviceName(name);
}
}  // namespace

std::unique_ptr<RadioLink> RadioLink::accepted(int fd, const in_addr& peerIp,
                                               const std::string& ownAddress,
                                               const std::string& ownName) {
    std::unique_ptr<RadioLink> link(
        new RadioLink(fd, false, State::kGreeting, makeGreeting(ownAddress, ownName)));
    link->peerIp_ = peerIp;
    return link;
}

std::unique_ptr<RadioLink> RadioLink::connectTo(const sockaddr_in& endpoint,
                                                const std::string& hostAddress,
                                                const std::string& ownAddress,
                                                const std::string& ownName) {
    const int fd = openConnection(endpoint);
    if (fd < 0) return nullptr;
    std::unique_ptr<RadioLink> link(
        new RadioLink(fd, true, State::kConnecting, makeGreeting(ownAddress, ownName)));
    link->peerAddress_ = hostAddress;
    link->peerIp_ = endpoint.sin_addr;
    return link;
}

RadioLink::RadioLink(int fd, bool guestSide, State state, std::string ownGreeting)
    : fd_(fd), guestSide_(guestSide), state_(state), ownGreeting_(std::move(ownGreeting)) {}

RadioLink::~RadioLink() {
    closeSocket(fd_);
}

void RadioLink::close() {
    state_ = State::kClosed;
    closeReported_ = true;
    waitingTexts_.clear();
    closeSocket(fd_);
}

void RadioLink::fail() {
    state_ = State::kClosed;
    closeSocket(fd_);
}

void RadioLink::handOverTexts(std::vector<LinkEvent>& events) {
    for (size_t n = 0; n < kMaxTextsPerPump && !waitingTexts_.empty(); ++n) {
        events.push_back(LinkEvent{LinkEvent::kText, std::move(waitingTexts_.front())});
        waitingTexts_.pop_front();
    }
}

bool RadioLink::isWaitingForPeer() const {
    if (state_ == State::kClosed) return false;
    return state_ != State::kOpen || decoder_.isMidFrame() || output_.size() > outputStart_ ||
           silence_ >= kQuietAfter;
}

void RadioLink::collectPollDescriptors(std::vector<pollfd>& descriptors) const {
    if (fd_ < 0) return;
    short events = POLLIN;
    if (state_ == State::kConnecting || output_.size() > outputStart_) events |= POLLOUT;
    descriptors.push_back(pollfd{fd_, events, 0});
}

void RadioLink::pump(double dt, std::vector<LinkEvent>& events) {
    if (state_ != State::kOpen && state_ != State::kClosed) {
        greetingTime_ += dt;
        if (greetingTime_ >= kGreetingTimeout) fail();
    }
    if (decoder_.isMidFrame()) frameTime_ += dt;
    if (state_ == State::kOpen) {
        silence_ += dt;
        sinceSent_ += dt;
        if (sinceSent_ >= kHeartbeatInterval) queue(FrameKind::kBeat, std::string());
    }
    if (state_ == State::kConnecting) finishConnecting();
    if (state_ != State::kClosed && state_ != State::kConnecting) {
        flush();
        if (state_ != State::kClosed) readAvailable(events);
    }
    if (state_ != State::kClosed && decoder_.isMidFrame() && frameTime_ >= kFrameTimeout) fail();
    if (state_ == State::kOpen && silence_ >= kSupervisionTimeout) fail();  // the link is lost
    handOverTexts(events);
    // The end is reported once the texts read before it are handed over.
    if (state_ == State::kClosed && !closeReported_ && waitingTexts_.empty()) {
        closeReported_ = true;
        events.push_back(LinkEvent{LinkEvent::kClosed, std::string()});
    }
}

void RadioLink::finishConnecting() {
    pollfd check{fd_, POLLOUT, 0};
    if (::poll(&check, 1, 0) <= 0) return;  // still connecting
    int error = 0;
    socklen_t length = sizeof(error);
    if (::getsockopt(fd_, SOL_SOCKET, SO_ERROR, &error, &length) != 0 || error != 0) {
        fail();
        return;
    }
    state_ = State::kGreeting;
    output_ += encodeFrame(FrameKind::kHello, ownGreeting_);
}

bool RadioLink::send(const std::string& text) {
    if (state_ != State::kOpen || text.size() > kMaxTextBytes) return false;
    queue(FrameKind::kText, text);
    return true;
}

void RadioLink::queue(FrameKind kind, const std::string& payload) {
    output_ += encodeFrame(kind, payload);
    sinceSent_ = 0;
    flush();
}

void RadioLink::flush() {
    while (output_.size() > outputStart_) {
        const ssize_t sent = ::send(fd_, output_.data() + outputStart_,
                                    output_.size() - outputStart_, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (sent < 0) {
            if (errno == EINTR) continue;
            if (errno != EAGAIN && errno != EWOULDBLOCK) fail();
            break;
        }
        outputStart_ += static_cast<size_t>(sent);
    }
    if (outputStart_ == output_.size()) {
        output_.clear();
        outputStart_ = 0;
    } else if (output_.size() - outputStart_ > kMaxQueuedBytes) {
        fail();  // the peer has stopped reading
    }
}

void RadioLink::readAvailable(std::vector<LinkEvent>& events) {
    char buffer[kReadChunk];
    for (size_t total = 0; total < kMaxReadPerPump && state_ != State::kClosed;) {
        const ssize_t got = ::recv(fd_, buffer, sizeof(buffer), MSG_DONTWAIT);
        if (got == 0) {
            fail();  // the peer closed its end, or its process ended
            return;
        }
        if (got < 0) {
            if (errno == EINTR) continue;
            if (errno != EAGAIN && errno != EWOULDBLOCK) fail();
            return;
        }
        total += static_cast<size_t>(got);
        silence_ = 0;
        decoder_.feed(buffer, static_cast<size_t>(got));
        Frame frame;
        for (;;) {
            const FrameDecoder::Result result = decoder_.next(frame);
            if (result == FrameDecoder::Result::kNeedMore) break;
            if (result == FrameDecoder::Result::kMalformed || !takeFrame(frame, events)) {
                fail();
                return;
            }
            if (state_ == State::kClosed) return;
            frameTime_ = 0;
        }
    }
}

bool RadioLink::takeFrame(Frame& frame, std::vector<LinkEvent>& events) {
    if (state_ == State::kOpen) {
        if (frame.kind == FrameKind::kBeat) return true;  // it said it is there
        // A text with a NUL byte cannot be handed on whole as a C text.
        if (frame.kind != FrameKind::kText || frame.payload.find('\0') != std::string::npos ||
            waitingTexts_.size() == kMaxWaitingTexts)
            return false;
        waitingTexts_.push_back(std::move(frame.payload));
        return true;
    }
    const FrameKind expected = guestSide_ ? FrameKind::kWelcome : FrameKind::kHello;
    std::string address, name;
    if (frame.kind != expected || !readGreeting(frame.payload, address, name)) return false;
    if (guestSide_ && address != peerAddress_) return false;  // another host on that port
    peerAddress_ = address;
    peerName_ = name;
    if (!guestSide_) {
        output_ += encodeFrame(FrameKind::kWelcome, ownGreeting_);
        flush();
        if (state_ == State::kClosed) return true;  // reported by pump
    }
    state_ = State::kOpen;
    opened_ = true;
    events.push_back(LinkEvent{LinkEvent::kOpened, std::string()});
    return true;
}

}  // namespace radio
