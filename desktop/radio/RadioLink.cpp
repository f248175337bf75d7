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
// What a sealed message is: its first byte. An acknowledgement and a
// resume's answer carry a count of texts taken, eight bytes big-endian.
constexpr char kSealedText = 'T';
constexpr char kSealedBeat = 'B';
constexpr char kSealedConfirm = 'C';
constexpr char kSealedAck = 'A';
constexpr char kSealedResumed = 'R';
constexpr size_t kCountBytes = 8;
// Each side signs the handshake with its role in front, so that neither
// signature can stand for the other.
constexpr const char* kHostRole = "zanbeck host";
constexpr const char* kGuestRole = "zanbeck guest";

// The keys, address and name a hello or welcome carries; a welcome also its
// signature, between the keys and the address; a resume hello the link's
// name and the count of texts taken, between the address and the name.
struct Greeting {
    std::string exchangeKey, deviceKey, signature, address, resume, name;
};

std::string writeGreeting(const Greeting& g) {
    return g.exchangeKey + g.deviceKey + g.signature + g.address + g.resume + g.name;
}

bool readGreeting(const std::string& payload, bool signedOne, bool resume, Greeting& g) {
    const size_t resumeBytes = resume ? RadioLink::kSessionIdBytes + kCountBytes : 0;
    const size_t fixed =
        2 * kKeyBytes + (signedOne ? kSignatureBytes : 0) + kAddressLength + resumeBytes;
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
    g.resume = take(resumeBytes);
    g.name = payload.substr(at);
    return isDeviceAddress(g.address) && isDeviceName(g.name);
}

std::string writeCount(uint64_t count) {
    std::string bytes;
    for (int shift = 56; shift >= 0; shift -= 8) bytes += static_cast<char>(count >> shift);
    return bytes;
}

uint64_t readCount(const std::string& bytes, size_t at) {
    uint64_t count = 0;
    for (size_t i = 0; i < kCountBytes; ++i)
        count = count << 8 | static_cast<unsigned char>(bytes[at + i]);
    return count;
}

// A link this side ends: the peer reads its end (even when unread bytes
// make the kernel reset the connection after it), so it does not wait for
// this side to come back.
void endSocket(int& fd) {
    if (fd >= 0) ::shutdown(fd, SHUT_WR);
    closeSocket(fd);
}

// A connection given up so that the peer's end breaks at once (a reset), not
// as an orderly close, which would tell the peer that this side has left.
void resetSocket(int& fd) {
    if (fd < 0) return;
    const linger now{1, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &now, sizeof(now));
    closeSocket(fd);
}
}  // namespace

std::unique_ptr<RadioLink> RadioLink::accepted(int fd, const in_addr& peerIp,
                                               const LinkIdentity& own, bool resumeOnly) {
    std::unique_ptr<RadioLink> link(new RadioLink(fd, false, State::kGreeting, own));
    link->peerIp_ = peerIp;
    link->resumeOnly_ = resumeOnly;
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
    link->endpoint_ = endpoint;
    return link;
}

RadioLink::RadioLink(int fd, bool guestSide, State state, const LinkIdentity& own)
    : guestSide_(guestSide),
      state_(state),
      ownKey_(own.key),
      ownAddress_(own.address),
      ownName_(own.name),
      exchange_(guestSide) {
    wire_.fd = fd;
}

RadioLink::~RadioLink() {
    closeSocket(wire_.fd);
}

void RadioLink::close() {
    state_ = State::kClosed;
    closeReported_ = true;
    waitingTexts_.clear();
    attempt_.reset();
    endSocket(wire_.fd);
}

void RadioLink::fail(End end) {
    if (state_ == State::kClosed) return;
    if (!opened_ && end_ == End::kNone) end_ = end;
    state_ = State::kClosed;
    attempt_.reset();
    endSocket(wire_.fd);
}

void RadioLink::dropConnection(bool reset) {
    // Only an open link resumes; anything before that starts over.
    if (state_ != State::kOpen) {
        fail();
        return;
    }
    resetSocket(wire_.fd);
    wire_ = Wire{};
    if (guestSide_) {
        retryIn_ = 0;  // at once
    } else if (reset && graceLeft_ < 0) {
        graceLeft_ = kResumeGrace;
    }
}

void RadioLink::handOverTexts(std::vector<LinkEvent>& events) {
    // With 100 texts waiting, four pumps hand over 32, 32, 32 and 4.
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
    return !isConnected() || wire_.decoder.isMidFrame() ||
           wire_.output.size() > wire_.outputStart || silence_ >= kQuietAfter;
}

void RadioLink::collectPollDescriptors(std::vector<pollfd>& descriptors) const {
    if (attempt_) attempt_->collectPollDescriptors(descriptors);
    if (wire_.fd < 0) return;
    short events = POLLIN;
    if (state_ == State::kConnecting || wire_.output.size() > wire_.outputStart) events |= POLLOUT;
    descriptors.push_back(pollfd{wire_.fd, events, 0});
}

void RadioLink::pump(double dt, std::vector<LinkEvent>& events, bool readable) {
    if (state_ == State::kConnecting || state_ == State::kGreeting || state_ == State::kResuming) {
        greetingTime_ += dt;
        if (greetingTime_ >= (resume_ && guestSide_ ? kResumeAttemptTimeout : kGreetingTimeout))
            fail();
    }
    if (state_ == State::kPairing) {
        pairingTime_ += dt;
        if (pairingTime_ >= kPairingTimeout) fail(End::kPairingTimedOut);
    }
    if (wire_.decoder.isMidFrame()) wire_.frameTime += dt;
    if (state_ == State::kOpen || state_ == State::kPairing) silence_ += dt;
    if (state_ == State::kOpen && wire_.fd < 0) {
        pumpAttempt(dt);
        if (graceLeft_ >= 0 && (graceLeft_ -= dt) <= 0) fail();  // the guest did not come back
    }
    const bool live = state_ == State::kPairing || (state_ == State::kOpen && wire_.fd >= 0);
    if (live) {
        sinceSent_ += dt;
        if (takenCount_ != ackedCount_) ackWait_ += dt;
        if (state_ == State::kOpen && takenCount_ != ackedCount_ && ackWait_ >= kAckDelay)
            queueAck();
        else if (sinceSent_ >= kHeartbeatInterval)
            queueSealed(kSealedBeat, std::string());
    }
    openWhenBothConfirmed(events);
    if (state_ == State::kConnecting) finishConnecting();
    if (state_ != State::kClosed && state_ != State::kConnecting && wire_.fd >= 0) {
        flush();
        if (state_ != State::kClosed && wire_.fd >= 0) readAvailable(events, readable);
        if (state_ != State::kClosed && wire_.broken) dropConnection(true);
    }
    if (state_ != State::kClosed && wire_.decoder.isMidFrame() && wire_.frameTime >= kFrameTimeout)
        fail();
    if (state_ == State::kOpen && silence_ >= kSupervisionTimeout) fail();  // the link is lost
    // A guest whose host has gone quiet connects again: the path may be
    // dead, or this side's address changed, and TCP would wait for ever.
    // A frame left unfinished has its own deadline.
    if (state_ == State::kOpen && guestSide_ && isConnected() && silence_ >= kResumeAfter &&
        !wire_.decoder.isMidFrame())
        dropConnection(false);
    handOverTexts(events);
    // The end is reported once the texts read before it are handed over.
    if (state_ == State::kClosed && !closeReported_ && waitingTexts_.empty()) {
        closeReported_ = true;
        events.push_back(LinkEvent{LinkEvent::kClosed, std::string()});
    }
}

void RadioLink::pumpAttempt(double dt) {
    if (!guestSide_) return;
    if (!attempt_) {
        if ((retryIn_ -= dt) > 0) return;
        retryIn_ = kResumeRetry;
        const LinkIdentity own{ownKey_, ownAddress_, ownName_};
        attempt_ = connectTo(endpoint_, peerAddress_, peerKey_, own);
        if (!attempt_) {
            if (errno == ECONNREFUSED) fail();
            return;
        }
        attempt_->resume_ = true;
        attempt_->sessionId_ = sessionId_;
        attempt_->peerTaken_ = takenCount_;
    }
    std::vector<LinkEvent> events;
    attempt_->pump(dt, events);
    for (const LinkEvent& e : events) {
        if (e.kind == LinkEvent::kResume) {
            takeConnection(*attempt_);
            attempt_.reset();
            return;
        }
    }
    if (attempt_->state_ != State::kClosed) return;
    // Turned away: the host is there but has no such link any more, or
    // nobody listens at its address. Otherwise the next attempt may pass.
    const bool refused = attempt_->refused_;
    attempt_.reset();
    if (refused) fail();
}

void RadioLink::takeConnection(RadioLink& resuming) {
    if (state_ != State::kOpen) return;
    closeSocket(wire_.fd);
    wire_ = std::move(resuming.wire_);
    resuming.wire_ = Wire{};
    resuming.close();
    peerIp_ = resuming.peerIp_;
    graceLeft_ = -1;
    // The host answers with its own count; the guest sent its count in the
    // resume hello, and nothing was taken since.
    if (!guestSide_) queueSealed(kSealedResumed, writeCount(takenCount_));
    ackedCount_ = takenCount_;
    ackWait_ = 0;
    silence_ = 0;
    heardAt_ = std::chrono::steady_clock::now();
    if (!resend(resuming.peerTaken_)) fail();
}

bool RadioLink::resend(uint64_t peerTaken) {
    if (!takeAck(peerTaken)) return false;
    for (const std::string& text : unacked_) queueSealed(kSealedText, text);
    return state_ != State::kClosed;
}

bool RadioLink::takeAck(uint64_t count) {
    const uint64_t first = sentCount_ - unacked_.size();
    // A count below what was acknowledged before or above what was sent
    // is a lie.
    if (count < first || count > sentCount_) return false;
    for (uint64_t n = first; n < count; ++n) {
        unackedBytes_ -= unacked_.front().size();
        unacked_.pop_front();
    }
    return true;
}

void RadioLink::queueAck() {
    ackedCount_ = takenCount_;
    ackWait_ = 0;
    queueSealed(kSealedAck, writeCount(takenCount_));
}

void RadioLink::finishConnecting() {
    pollfd check{wire_.fd, POLLOUT, 0};
    if (::poll(&check, 1, 0) <= 0) return;  // still connecting
    int error = 0;
    socklen_t length = sizeof(error);
    if (::getsockopt(wire_.fd, SOL_SOCKET, SO_ERROR, &error, &length) != 0 || error != 0) {
        refused_ = error == ECONNREFUSED;
        fail();
        return;
    }
    state_ = State::kGreeting;
    const Greeting hello{exchange_.publicKey(),
                         ownKey_->publicKey,
                         {},
                         ownAddress_,
                         resume_ ? sessionId_ + writeCount(peerTaken_) : std::string(),
                         ownName_};
    transcript_ =
        encodeFrame(resume_ ? FrameKind::kResume : FrameKind::kHello, writeGreeting(hello));
    wire_.output += transcript_;
}

bool RadioLink::send(const std::string& text) {
    if (state_ != State::kOpen || text.size() > kMaxTextBytes) return false;
    ++sentCount_;
    unacked_.push_back(text);
    unackedBytes_ += text.size();
    // A peer that takes nothing for this long is as good as one that stopped
    // reading.
    if (unackedBytes_ > kMaxQueuedBytes) {
        fail();
        return true;
    }
    if (wire_.fd >= 0 && !attempt_) queueSealed(kSealedText, text);
    return true;
}

void RadioLink::queueSealed(char kind, const std::string& body) {
    if (wire_.fd < 0) return;  // the connection broke: what matters is sent again
    plain_.assign(1, kind);
    plain_ += body;
    // Sealed straight into what waits to be written.
    std::string& out = wire_.output;
    const size_t at = out.size();
    const size_t size = plain_.size() + FrameSeal::kOverheadBytes;
    out.resize(at + kFrameHeaderBytes + size);
    writeFrameHeader(FrameKind::kSealed, size, &out[at]);
    wire_.sendSeal.sealTo(plain_, &out[at + kFrameHeaderBytes]);
    sinceSent_ = 0;
    flush();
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
    sessionId_ = handshakeHash_.substr(0, kSessionIdBytes);
    events.push_back(LinkEvent{LinkEvent::kOpened, std::string()});
}

void RadioLink::queue(FrameKind kind, const std::string& payload) {
    wire_.output += encodeFrame(kind, payload);
    sinceSent_ = 0;
    flush();
}

void RadioLink::flush() {
    Wire& w = wire_;
    while (w.fd >= 0 && !w.broken && w.output.size() > w.outputStart) {
        const ssize_t sent = ::send(w.fd, w.output.data() + w.outputStart,
                                    w.output.size() - w.outputStart, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (sent < 0) {
            if (errno == EINTR) continue;
            // What the peer sent before it broke is read first: a peer that
            // closed its end has left, one that was reset may come back.
            if (errno != EAGAIN && errno != EWOULDBLOCK) w.broken = errno;
            return;
        }
        w.outputStart += static_cast<size_t>(sent);
    }
    if (w.outputStart == w.output.size()) {
        w.output.clear();
        w.outputStart = 0;
    } else if (w.output.size() - w.outputStart > kMaxQueuedBytes) {
        fail();  // the peer has stopped reading
    }
}

bool RadioLink::takeFrames(std::vector<LinkEvent>& events) {
    Frame& frame = frame_;
    for (;;) {
        // A resume's frames after the one that completed it belong to the
        // link that takes the connection over.
        if (state_ == State::kClosed || (state_ == State::kResuming && resumeReady_)) return false;
        const FrameDecoder::Result result = wire_.decoder.next(frame);
        if (result == FrameDecoder::Result::kNeedMore) return true;
        if (result == FrameDecoder::Result::kMalformed || !takeFrame(frame, events)) {
            fail();
            return false;
        }
        wire_.frameTime = 0;
    }
}

void RadioLink::readAvailable(std::vector<LinkEvent>& events, bool readable) {
    // Frames read by the connection's previous owner come first.
    if (!takeFrames(events) || !(readable || wire_.broken)) return;
    char buffer[kReadChunk];
    for (size_t total = 0; total < kMaxReadPerPump && wire_.fd >= 0;) {
        const ssize_t got = ::recv(wire_.fd, buffer, sizeof(buffer), MSG_DONTWAIT);
        if (got == 0) {
            // A send that found the connection reset took the error, and
            // the socket reads as ended.
            if (wire_.broken == ECONNRESET) {
                dropConnection(true);
                return;
            }
            // The peer closed its end, or its process ended. A host that
            // turns a resume away once both proved their keys closes it, and
            // so says the link is gone; one that closes before its welcome
            // had no room for another greeting just then.
            refused_ = resume_ && state_ == State::kResuming;
            fail();
            return;
        }
        if (got < 0) {
            if (errno == EINTR) continue;
            if (errno != EAGAIN && errno != EWOULDBLOCK) dropConnection(true);
            return;
        }
        total += static_cast<size_t>(got);
        silence_ = 0;
        heardAt_ = std::chrono::steady_clock::now();
        wire_.decoder.feed(buffer, static_cast<size_t>(got));
        if (!takeFrames(events)) return;
        // Less than asked for: the socket is empty, no need to ask again
        // (unless a send broke: whether the peer left is read next).
        if (static_cast<size_t>(got) < sizeof(buffer) && !wire_.broken) return;
    }
}

bool RadioLink::takeFrame(Frame& frame, std::vector<LinkEvent>& events) {
    switch (state_) {
        case State::kGreeting:
            if (guestSide_)
                return frame.kind == FrameKind::kWelcome && takeWelcome(frame.payload, events);
            if (transcript_.empty())
                return ((frame.kind == FrameKind::kHello && !resumeOnly_) ||
                        frame.kind == FrameKind::kResume) &&
                       takeHello(frame, events);
            return frame.kind == FrameKind::kProof && takeProof(frame.payload, events);
        case State::kPairing:
        case State::kResuming:
        case State::kOpen:
            return frame.kind == FrameKind::kSealed && takeSealed(frame.payload, events);
        default:
            return false;
    }
}

bool RadioLink::takeHello(const Frame& frame, std::vector<LinkEvent>&) {
    Greeting hello;
    resume_ = frame.kind == FrameKind::kResume;
    if (!readGreeting(frame.payload, false, resume_, hello) || hello.address == ownAddress_)
        return false;
    if (resume_) {
        sessionId_ = hello.resume.substr(0, kSessionIdBytes);
        peerTaken_ = readCount(hello.resume, kSessionIdBytes);
    }
    peerKey_ = hello.deviceKey;
    peerAddress_ = hello.address;
    peerName_ = hello.name;
    peerExchangeKey_ = hello.exchangeKey;
    Greeting welcome{exchange_.publicKey(), ownKey_->publicKey, {}, ownAddress_, {}, ownName_};
    transcript_ = encodeFrame(frame.kind, frame.payload) +
                  encodeFrame(FrameKind::kWelcome, writeGreeting(welcome));
    handshakeHash_ = handshakeHash(transcript_);
    welcome.signature = ownKey_->sign(kHostRole + handshakeHash_);
    queue(FrameKind::kWelcome, writeGreeting(welcome));
    return true;
}

bool RadioLink::takeWelcome(const std::string& payload, std::vector<LinkEvent>& events) {
    Greeting welcome;
    // The host the guest asked for: its address and the key it announced.
    if (!readGreeting(payload, true, false, welcome) || welcome.address != peerAddress_ ||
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
    wire_.sendSeal = FrameSeal(std::move(sendKey));
    wire_.receiveSeal = FrameSeal(std::move(receiveKey));
    pairingCode_ = pairingCode(handshakeHash_);
    if (resume_) {
        // Both proved they hold their device keys: a host hands the
        // connection over now, a guest once the host has said its count.
        state_ = State::kResuming;
        resumeReady_ = !guestSide_;
        if (resumeReady_) events.push_back(LinkEvent{LinkEvent::kResume, std::string()});
        return true;
    }
    state_ = State::kPairing;
    events.push_back(LinkEvent{LinkEvent::kPairing, std::string()});
    return true;
}

bool RadioLink::takeSealed(const std::string& payload, std::vector<LinkEvent>& events) {
    std::string plain;
    if (!wire_.receiveSeal.open(payload, plain) || plain.empty()) return false;
    const char kind = plain[0];
    if (state_ == State::kResuming) {
        // A guest's resume: the host's count of texts taken, then its own
        // texts sent again.
        if (!guestSide_ || kind != kSealedResumed || plain.size() != 1 + kCountBytes) return false;
        peerTaken_ = readCount(plain, 1);
        resumeReady_ = true;
        events.push_back(LinkEvent{LinkEvent::kResume, std::string()});
        return true;
    }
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
    if (kind == kSealedAck)
        return state_ == State::kOpen && plain.size() == 1 + kCountBytes &&
               takeAck(readCount(plain, 1));
    // A text with a NUL byte cannot be handed on whole as a C text.
    if (kind != kSealedText || state_ != State::kOpen || plain.find('\0', 1) != std::string::npos ||
        waitingTexts_.size() == kMaxWaitingTexts)
        return false;
    plain.erase(0, 1);
    waitingTexts_.push_back(std::move(plain));
    ++takenCount_;
    if (takenCount_ - ackedCount_ >= kAckEvery) queueAck();
    return true;
}

}  // namespace radio
