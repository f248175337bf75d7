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
// What a sealed message is: its first byte.
constexpr char kSealedText = 'T';
constexpr char kSealedBeat = 'B';
constexpr char kSealedConfirm = 'C';
// Each side signs the handshake with its role in front, so that neither
// signature can stand for the other.
constexpr const char* kHostRole = "zanbeck host";
constexpr const char* kGuestRole = "zanbeck guest";

// The keys, address and name a hello or welcome carries; a welcome also its
// signature, between the keys and the address.
struct Greeting {
    std::string exchangeKey, deviceKey, signature, address, name;
};

std::string writeGreeting(const Greeting& g) {
    return g.exchangeKey + g.deviceKey + g.signature + g.address + g.name;
}

bool readGreeting(const std::string& payload, bool signedOne, Greeting& g) {
    const size_t fixed = 2 * kKeyBytes + (signedOne ? kSignatureBytes : 0) + kAddressLength;
    if (payload.size() < fixed) return false;
    size_t at = 0;
    const auto take = [&](size_t n) {
        std::string part = payload.substr(at, n);
        at += n;
        return part;
    };
    g.exchangeKey = take(kKeyBytes);
    g.deviceKey = take(kKeyBytes);
    g.signature = signedOne ? take(kSignatureBytes) : std::string();
    g.address = take(kAddressLength);
    g.name = payload.substr(at);
    return isDeviceAddress(g.address) && isDeviceName(g.name);
}
}  // namespace

std::unique_ptr<RadioLink> RadioLink::accepted(int fd, const in_addr& peerIp,
                                               const LinkIdentity& own) {
    std::unique_ptr<RadioLink> link(new RadioLink(fd, false, State::kGreeting, own));
    link->peerIp_ = peerIp;
    return link;
}

std::unique_ptr<RadioLink> RadioLink::connectTo(const sockaddr_in& endpoint,
                                                const std::string& hostAddress,
                                                const std::string& hostKey,
                                                const LinkIdentity& own) {
    const int fd = openConnection(endpoint);
    if (fd < 0) return nullptr;
    std::unique_ptr<RadioLink> link(new RadioLink(fd, true, State::kConnecting, own));
    link->peerAddress_ = hostAddress;
    link->peerKey_ = hostKey;
    link->peerIp_ = endpoint.sin_addr;
    return link;
}

RadioLink::RadioLink(int fd, bool guestSide, State state, const LinkIdentity& own)
    : fd_(fd),
      guestSide_(guestSide),
      state_(state),
      ownKey_(own.key),
      ownAddress_(own.address),
      ownName_(own.name),
      exchange_(guestSide) {}

RadioLink::~RadioLink() {
    closeSocket(fd_);
}

void RadioLink::close() {
    state_ = State::kClosed;
    closeReported_ = true;
    waitingTexts_.clear();
    closeSocket(fd_);
}

void RadioLink::fail(End end) {
    if (state_ == State::kClosed) return;
    if (!opened_ && end_ == End::kNone) end_ = end;
    state_ = State::kClosed;
    closeSocket(fd_);
}

void RadioLink::handOverTexts(std::vector<LinkEvent>& events) {
    for (size_t n = 0; n < kMaxTextsPerPump && !waitingTexts_.empty(); ++n) {
        events.push_back(LinkEvent{LinkEvent::kText, std::move(waitingTexts_.front())});
        waitingTexts_.pop_front();
    }
}

double RadioLink::getRealSilence() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - heardAt_).count();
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
    if (state_ == State::kConnecting || state_ == State::kGreeting) {
        greetingTime_ += dt;
        if (greetingTime_ >= kGreetingTimeout) fail();
    }
    if (state_ == State::kPairing) {
        pairingTime_ += dt;
        if (pairingTime_ >= kPairingTimeout) fail(End::kPairingTimedOut);
    }
    if (decoder_.isMidFrame()) frameTime_ += dt;
    if (state_ == State::kOpen || state_ == State::kPairing) {
        silence_ += dt;
        sinceSent_ += dt;
        if (sinceSent_ >= kHeartbeatInterval) queueSealed(kSealedBeat, std::string());
    }
    openWhenBothConfirmed(events);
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
    const Greeting hello{exchange_.publicKey(), ownKey_->publicKey, {}, ownAddress_, ownName_};
    const std::string payload = writeGreeting(hello);
    transcript_ = encodeFrame(FrameKind::kHello, payload);
    output_ += transcript_;
}

bool RadioLink::send(const std::string& text) {
    if (state_ != State::kOpen || text.size() > kMaxTextBytes) return false;
    queueSealed(kSealedText, text);
    return true;
}

void RadioLink::queueSealed(char kind, const std::string& body) {
    std::string plain;
    plain.reserve(1 + body.size());
    plain += kind;
    plain += body;
    queue(FrameKind::kSealed, sendSeal_.seal(plain));
}

void RadioLink::confirm(bool yes) {
    if (state_ != State::kPairing || confirmedHere_) return;
    queueSealed(kSealedConfirm, yes ? "1" : "0");
    if (!yes) {
        fail(End::kRefusedHere);
        return;
    }
    confirmedHere_ = true;
}

void RadioLink::openWhenBothConfirmed(std::vector<LinkEvent>& events) {
    if (state_ != State::kPairing || !confirmedHere_ || !confirmedThere_) return;
    state_ = State::kOpen;
    opened_ = true;
    silence_ = 0;
    heardAt_ = std::chrono::steady_clock::now();
    events.push_back(LinkEvent{LinkEvent::kOpened, std::string()});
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
        heardAt_ = std::chrono::steady_clock::now();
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
        // Less than asked for: the socket is empty, no need to ask again.
        if (static_cast<size_t>(got) < sizeof(buffer)) return;
    }
}

bool RadioLink::takeFrame(Frame& frame, std::vector<LinkEvent>& events) {
    switch (state_) {
        case State::kGreeting:
            if (guestSide_)
                return frame.kind == FrameKind::kWelcome && takeWelcome(frame.payload, events);
            if (transcript_.empty())
                return frame.kind == FrameKind::kHello && takeHello(frame.payload, events);
            return frame.kind == FrameKind::kProof && takeProof(frame.payload, events);
        case State::kPairing:
        case State::kOpen:
            return frame.kind == FrameKind::kSealed && takeSealed(frame.payload, events);
        default:
            return false;
    }
}

bool RadioLink::takeHello(const std::string& payload, std::vector<LinkEvent>&) {
    Greeting hello;
    if (!readGreeting(payload, false, hello) || hello.address == ownAddress_) return false;
    peerKey_ = hello.deviceKey;
    peerAddress_ = hello.address;
    peerName_ = hello.name;
    peerExchangeKey_ = hello.exchangeKey;
    Greeting welcome{exchange_.publicKey(), ownKey_->publicKey, {}, ownAddress_, ownName_};
    transcript_ = encodeFrame(FrameKind::kHello, payload) +
                  encodeFrame(FrameKind::kWelcome, writeGreeting(welcome));
    handshakeHash_ = handshakeHash(transcript_);
    welcome.signature = ownKey_->sign(kHostRole + handshakeHash_);
    queue(FrameKind::kWelcome, writeGreeting(welcome));
    return true;
}

bool RadioLink::takeWelcome(const std::string& payload, std::vector<LinkEvent>& events) {
    Greeting welcome;
    // The host the guest asked for: its address and the key it announced.
    if (!readGreeting(payload, true, welcome) || welcome.address != peerAddress_ ||
        welcome.deviceKey != peerKey_)
        return false;
    const std::string signature = welcome.signature;
    welcome.signature.clear();
    transcript_ += encodeFrame(FrameKind::kWelcome, writeGreeting(welcome));
    handshakeHash_ = handshakeHash(transcript_);
    if (!verifySignature(peerKey_, kHostRole + handshakeHash_, signature)) return false;
    peerName_ = welcome.name;
    queue(FrameKind::kProof, ownKey_->sign(kGuestRole + handshakeHash_));
    return state_ != State::kClosed && startPairing(welcome.exchangeKey, events);
}

bool RadioLink::takeProof(const std::string& payload, std::vector<LinkEvent>& events) {
    return verifySignature(peerKey_, kGuestRole + handshakeHash_, payload) &&
           startPairing(peerExchangeKey_, events);
}

bool RadioLink::startPairing(const std::string& peerExchangeKey, std::vector<LinkEvent>& events) {
    std::string receiveKey, sendKey;
    if (!exchange_.finish(peerExchangeKey, receiveKey, sendKey)) return false;
    sendSeal_ = FrameSeal(std::move(sendKey));
    receiveSeal_ = FrameSeal(std::move(receiveKey));
    pairingCode_ = pairingCode(handshakeHash_);
    state_ = State::kPairing;
    events.push_back(LinkEvent{LinkEvent::kPairing, std::string()});
    return true;
}

bool RadioLink::takeSealed(const std::string& payload, std::vector<LinkEvent>& events) {
    std::string plain;
    if (!receiveSeal_.open(payload, plain) || plain.empty()) return false;
    const char kind = plain[0];
    if (kind == kSealedBeat) return plain.size() == 1;  // it said it is there
    if (kind == kSealedConfirm) {
        if (state_ != State::kPairing || confirmedThere_ || plain.size() != 2) return false;
        if (plain[1] == '0') {
            fail(End::kRefusedThere);
            return true;  // reported by pump
        }
        confirmedThere_ = plain[1] == '1';
        openWhenBothConfirmed(events);
        return confirmedThere_;
    }
    // A text with a NUL byte cannot be handed on whole as a C text.
    if (kind != kSealedText || state_ != State::kOpen || plain.find('\0', 1) != std::string::npos ||
        waitingTexts_.size() == kMaxWaitingTexts)
        return false;
    waitingTexts_.push_back(plain.substr(1));
    return true;
}

}  // namespace radio
