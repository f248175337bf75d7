// Shared pieces of the radio tests: a listener that writes every event
// down, a UDP port of the test's own for announcements, a peer that speaks
// the frames by hand, hand-made announcements, and a fixture that drives
// radios frame by frame.
#pragma once

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "DesktopRadio.h"
#include "RadioCrypto.h"
#include "RadioFrame.h"
#include "RadioLink.h"
#include "RadioListener.h"
#include "RadioSettings.h"
#include "RadioSocket.h"
#include "support/EngineTest.h"

namespace zbtest {

// Milliseconds a test waits at most for the kernel to hand over bytes.
constexpr int kKernelWaitMs = 200;
// Milliseconds a frame waits for sockets when no link is waiting on its peer.
constexpr int kBriefWaitMs = 5;

class RecordingListener : public radio::RadioListener {
  public:
    void discoverAvailableServer(const std::string& n, const std::string& a) override {
        add("found " + n + " " + a);
    }
    void discoverUnAvailableServer(const std::string& a) override { add("gone " + a); }
    void connectedToServer(const std::string& n, const std::string& a) override {
        add("connected " + n + " " + a);
    }
    void failToConnectToServer(const std::string& a) override { add("failed " + a); }
    void connectedFromClient(const std::string& n, const std::string& a) override {
        add("joined " + n + " " + a);
    }
    void disconnected(const std::string& n, const std::string& a) override {
        add("disconnected " + n + " " + a);
    }
    void recievedMessage(const std::string& n, const std::string& a,
                         const std::string& m) override {
        add("message " + n + " " + a + " " + m);
    }

    // Events since the last call.
    std::vector<std::string> take() {
        std::vector<std::string> taken;
        taken.swap(events);
        return taken;
    }
    bool has(const std::string& event) const {
        for (const std::string& e : events)
            if (e == event) return true;
        return false;
    }

    std::vector<std::string> events;
    // Runs after each event has been written down.
    std::function<void()> onEvent;

  private:
    void add(std::string event) {
        events.push_back(std::move(event));
        if (onEvent) onEvent();
    }
};

// A UDP port held for one test's announcements, so tests that run at the
// same time never hear each other's hosts.
class ReservedPort {
  public:
    ReservedPort() { fd_ = radio::openSearcher(0, &port_); }
    ~ReservedPort() { radio::closeSocket(fd_); }
    uint16_t get() const { return port_; }

  private:
    int fd_;
    uint16_t port_ = 0;
};

// One end of a TCP connection that a test writes and reads by hand.
class RawPeer {
  public:
    // A connection to a radio hosting on the loopback port.
    explicit RawPeer(uint16_t port) {
        fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_port = htons(port);
        to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        connected_ = ::connect(fd_, reinterpret_cast<sockaddr*>(&to), sizeof(to)) == 0;
        sendAtOnce();
    }
    explicit RawPeer(int acceptedFd) : fd_(acceptedFd), connected_(true) { sendAtOnce(); }
    // Leaves as a program does that closes its end: the other end reads
    // that it left, even if what it was sent is left unread.
    ~RawPeer() {
        if (fd_ < 0) return;
        ::shutdown(fd_, SHUT_WR);
        ::close(fd_);
    }
    RawPeer(const RawPeer&) = delete;
    RawPeer& operator=(const RawPeer&) = delete;

    bool isConnected() const { return connected_; }
    void send(const std::string& bytes) {
        ASSERT_EQ(::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL),
                  static_cast<ssize_t>(bytes.size()));
    }
    void sendFrame(radio::FrameKind kind, const std::string& payload) {
        send(radio::encodeFrame(kind, payload));
    }
    // Waits boundedly for bytes, then takes what is there; "EOF" is
    // appended when the other end closed.
    std::string receive() {
        std::string got;
        pollfd p{fd_, POLLIN, 0};
        for (int wait = kKernelWaitMs; ::poll(&p, 1, wait) > 0; wait = 0) {
            char buffer[4096];
            const ssize_t n = ::recv(fd_, buffer, sizeof(buffer), 0);
            if (n <= 0) return got + "EOF";
            got.append(buffer, static_cast<size_t>(n));
            p.revents = 0;
        }
        return got;
    }

    // Takes what is there now, without waiting; false once the other end
    // closed (what came before it is still appended).
    bool receiveNow(std::string& into) {
        for (;;) {
            char buffer[4096];
            const ssize_t n = ::recv(fd_, buffer, sizeof(buffer), MSG_DONTWAIT);
            if (n == 0) return false;
            if (n < 0) return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR;
            into.append(buffer, static_cast<size_t>(n));
        }
    }
    int fd() const { return fd_; }
    // Ends the connection with a reset: the other end reads no close.
    void reset() {
        const linger now{1, 0};
        ::setsockopt(fd_, SOL_SOCKET, SO_LINGER, &now, sizeof(now));
        ::close(fd_);
        fd_ = -1;
    }

  private:
    // As the radio does: what a test sends is there at once, not held back
    // until the radio acknowledges what came before.
    void sendAtOnce() {
        const int on = 1;
        ::setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &on, sizeof(on));
    }

    int fd_;
    bool connected_;
};

// A discovery datagram as a host sends it: magic, kind, TCP port, its
// number, the device key, address and name, signed with that key.
inline std::string announcement(char kind, uint16_t port, const std::string& address,
                                const std::string& name, const radio::DeviceKey& key,
                                uint64_t number) {
    std::string datagram = "ZBR2";
    datagram += kind;
    datagram += static_cast<char>(port >> 8);
    datagram += static_cast<char>(port & 0xFF);
    for (int shift = 56; shift >= 0; shift -= 8) datagram += static_cast<char>(number >> shift);
    datagram += key.publicKey + address + name;
    return datagram + key.sign(datagram);
}

// The other end of a link written by hand with the radio's cryptography:
// it speaks the handshake as a guest (it sends the hello) or as a host, and
// confirms the pairing; then it seals what it sends and opens what it gets.
// A test may send any bytes besides.
class HandPeer {
  public:
    // guestSide: the hand-made end is the guest (it checks the host's
    // signature with the key the welcome carries).
    HandPeer(std::unique_ptr<RawPeer> raw, bool guestSide, std::string address, std::string name)
        : raw_(std::move(raw)),
          guestSide_(guestSide),
          address_(std::move(address)),
          name_(std::move(name)),
          exchange_(guestSide) {
        if (guestSide_) {
            transcript_ = radio::encodeFrame(radio::FrameKind::kHello, greeting(""));
            raw_->send(transcript_);
        }
    }
    // A guest that comes back with a resume hello, under the device key
    // given, naming a link and the count of texts it took on it.
    HandPeer(std::unique_ptr<RawPeer> raw, std::string address, std::string name,
             radio::DeviceKey deviceKey, const std::string& session, uint64_t taken)
        : key(std::move(deviceKey)),
          raw_(std::move(raw)),
          guestSide_(true),
          address_(std::move(address)),
          name_(std::move(name)),
          exchange_(true),
          resume_(session + count(taken)) {
        transcript_ = radio::encodeFrame(radio::FrameKind::kResume, greeting(""));
        raw_->send(transcript_);
    }
    radio::DeviceKey key = radio::DeviceKey::generate();
    // Whether it confirms the pairing (with '1', or '0' when false).
    bool confirms = true;

    // Takes what has arrived: the handshake's frames are answered, sealed
    // messages opened into texts (heartbeats and confirmations noted).
    // False when a frame did not open or the other end closed.
    bool pump() {
        std::string bytes;
        if (!raw_->receiveNow(bytes)) ended_ = true;
        decoder_.feed(bytes.data(), bytes.size());
        radio::Frame frame;
        while (decoder_.next(frame) == radio::FrameDecoder::Result::kFrame)
            if (!take(frame)) broken_ = true;
        return !broken_ && !ended_;
    }
    bool isSealing() const { return sealing_; }
    bool heardConfirm() const { return confirmedThere_; }
    bool hasEnded() const { return ended_; }
    const std::vector<std::string>& texts() const { return texts_; }
    int beats() const { return beats_; }
    // The counts the other end acknowledged, in order.
    const std::vector<uint64_t>& acks() const { return acks_; }
    const std::string& peerKey() const { return peerKey_; }

    // One sealed message: its kind byte, then its body.
    std::string sealed(char kind, const std::string& body) {
        return radio::encodeFrame(radio::FrameKind::kSealed, send_.seal(kind + body));
    }
    void sendText(const std::string& text) { raw_->send(sealed('T', text)); }
    // The count a resume's answer carried, or -1 before one.
    int64_t resumedAt() const { return resumedAt_; }
    // The name of the link this peer greeted, as a resume hello names it.
    std::string sessionId() const { return hash_.substr(0, radio::RadioLink::kSessionIdBytes); }
    // The connection breaks (a reset), as a network in between may break it.
    void resetConnection() { raw_->reset(); }
    // A count as acknowledgements and a resume's answer carry it.
    static uint64_t readCount(const std::string& message) {
        uint64_t n = 0;
        for (size_t i = 1; i < 9; ++i) n = n << 8 | static_cast<unsigned char>(message[i]);
        return n;
    }
    static std::string count(uint64_t n) {
        std::string bytes;
        for (int shift = 56; shift >= 0; shift -= 8) bytes += static_cast<char>(n >> shift);
        return bytes;
    }
    void sendRaw(const std::string& bytes) { raw_->send(bytes); }
    RawPeer& raw() { return *raw_; }

  private:
    std::string greeting(const std::string& signature) const {
        return exchange_.publicKey() + key.publicKey + signature + address_ + resume_ + name_;
    }
    bool take(const radio::Frame& frame) {
        using radio::FrameKind;
        constexpr size_t k = radio::kKeyBytes;
        if (sealing_) {
            std::string plain;
            if (frame.kind != FrameKind::kSealed || !receive_.open(frame.payload, plain) ||
                plain.empty())
                return false;
            if (plain[0] == 'T') texts_.push_back(plain.substr(1));
            if (plain[0] == 'B') ++beats_;
            if (plain[0] == 'C') confirmedThere_ = plain == "C1";
            if (plain[0] == 'R' && plain.size() == 9) resumedAt_ = readCount(plain);
            if (plain[0] == 'A' && plain.size() == 9) acks_.push_back(readCount(plain));
            return true;
        }
        if (guestSide_ && frame.kind == FrameKind::kWelcome) {
            const std::string& p = frame.payload;
            if (p.size() < 2 * k + radio::kSignatureBytes) return false;
            peerKey_ = p.substr(k, k);
            const std::string signature = p.substr(2 * k, radio::kSignatureBytes);
            transcript_ += radio::encodeFrame(
                FrameKind::kWelcome, p.substr(0, 2 * k) + p.substr(2 * k + radio::kSignatureBytes));
            const std::string hash = radio::handshakeHash(transcript_);
            if (!radio::verifySignature(peerKey_, "zanbeck host" + hash, signature)) return false;
            hash_ = hash;
            raw_->send(radio::encodeFrame(FrameKind::kProof, key.sign("zanbeck guest" + hash)));
            return seal(p.substr(0, k));
        }
        if (!guestSide_ && frame.kind == FrameKind::kHello && transcript_.empty()) {
            const std::string& p = frame.payload;
            if (p.size() < 2 * k) return false;
            peerExchange_ = p.substr(0, k);
            peerKey_ = p.substr(k, k);
            transcript_ = radio::encodeFrame(FrameKind::kHello, p) +
                          radio::encodeFrame(FrameKind::kWelcome, greeting(""));
            hash_ = radio::handshakeHash(transcript_);
            raw_->send(radio::encodeFrame(FrameKind::kWelcome,
                                          greeting(key.sign("zanbeck host" + hash_))));
            return true;
        }
        if (!guestSide_ && frame.kind == FrameKind::kProof && !hash_.empty())
            return radio::verifySignature(peerKey_, "zanbeck guest" + hash_, frame.payload) &&
                   seal(peerExchange_);
        return false;
    }
    bool seal(const std::string& peerExchange) {
        std::string receiveKey, sendKey;
        if (!exchange_.finish(peerExchange, receiveKey, sendKey)) return false;
        send_ = radio::FrameSeal(sendKey);
        receive_ = radio::FrameSeal(receiveKey);
        sealing_ = true;
        // A resume has nothing to confirm: the host answers with its count.
        if (resume_.empty()) raw_->send(sealed('C', confirms ? "1" : "0"));
        return true;
    }

    std::unique_ptr<RawPeer> raw_;
    bool guestSide_;
    std::string address_, name_;
    radio::KeyExchange exchange_;
    std::string transcript_, hash_, peerKey_, peerExchange_;
    radio::FrameSeal send_, receive_;
    radio::FrameDecoder decoder_;
    std::string resume_;  // a resume hello's link name and count, or empty
    int64_t resumedAt_ = -1;
    bool sealing_ = false, confirmedThere_ = false, ended_ = false, broken_ = false;
    std::vector<std::string> texts_;
    std::vector<uint64_t> acks_;
    int beats_ = 0;
};

// A TCP relay on loopback between a guest and a host, standing for the
// network between them: it carries bytes both ways, and on a test's word
// resets the connection (both ends see a reset), holds everything back (an
// outage: nothing moves, nothing is lost), swallows what one way carries
// (bytes lost before a reset) or turns new connections away.
class LinkRelay {
  public:
    explicit LinkRelay(uint16_t targetPort) : target_(targetPort) {
        listener_ = radio::openListener("127.0.0.1", 0, &port_);
    }
    ~LinkRelay() {
        reset();
        radio::closeSocket(listener_);
    }
    LinkRelay(const LinkRelay&) = delete;
    LinkRelay& operator=(const LinkRelay&) = delete;

    uint16_t port() const { return port_; }
    // Nothing moves while held, and no new connection is taken: what was
    // sent waits in the relay.
    bool held = false;
    // What the host sends is dropped on the floor.
    bool swallowToGuest = false;
    // New connections are closed at once.
    bool refuse = false;
    // Connections taken so far.
    int accepted = 0;

    // Takes new connections and carries what is there.
    void pump() {
        if (held) return;
        for (;;) {
            const int guestEnd = radio::acceptConnection(listener_, nullptr);
            if (guestEnd < 0) break;
            if (refuse) {
                int end = guestEnd;
                radio::closeSocket(end);
                continue;
            }
            ++accepted;
            reset();  // one connection at a time, as a route holds one path
            sockaddr_in to{};
            radio::makeEndpoint("127.0.0.1", target_, to);
            guest_ = guestEnd;
            host_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
            const int on = 1;
            ::setsockopt(host_, IPPROTO_TCP, TCP_NODELAY, &on, sizeof(on));
            if (::connect(host_, reinterpret_cast<sockaddr*>(&to), sizeof(to)) != 0) reset();
        }
        if (host_ < 0) return;
        carry(guest_, host_, toHost_, false);
        carry(host_, guest_, toGuest_, swallowToGuest);
    }
    // What the relay waits on while it is not held.
    void collectPollDescriptors(std::vector<pollfd>& fds) const {
        if (held) return;
        fds.push_back(pollfd{listener_, POLLIN, 0});
        for (int end : {guest_, host_})
            if (end >= 0) fds.push_back(pollfd{end, POLLIN, 0});
    }
    // Both ends of the connection are reset; what the relay held is lost.
    void reset() {
        for (int* end : {&guest_, &host_}) {
            if (*end < 0) continue;
            const linger now{1, 0};
            ::setsockopt(*end, SOL_SOCKET, SO_LINGER, &now, sizeof(now));
            radio::closeSocket(*end);
        }
        toHost_.clear();
        toGuest_.clear();
    }

  private:
    void carry(int from, int to, std::string& waiting, bool swallow) {
        char buffer[65536];
        for (;;) {
            const ssize_t n = ::recv(from, buffer, sizeof(buffer), MSG_DONTWAIT);
            if (n <= 0) break;
            if (!swallow) waiting.append(buffer, static_cast<size_t>(n));
        }
        while (!waiting.empty()) {
            const ssize_t n =
                ::send(to, waiting.data(), waiting.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
            if (n <= 0) break;
            waiting.erase(0, static_cast<size_t>(n));
        }
    }

    uint16_t target_;
    uint16_t port_ = 0;
    int listener_ = -1;
    int guest_ = -1, host_ = -1;
    std::string toHost_, toGuest_;
};

class RadioTest : public EngineTest {
  protected:
    // Sends the datagram from loopback to this test's discovery port, as a
    // hand-made host would.
    void announce(const std::string& datagram) const {
        const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        const int on = 1;
        ::setsockopt(fd, SOL_SOCKET, SO_BROADCAST, &on, sizeof(on));
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_port = htons(discovery.get());
        to.sin_addr.s_addr = htonl(0x7FFFFFFF);
        ::sendto(fd, datagram.data(), datagram.size(), 0, reinterpret_cast<sockaddr*>(&to),
                 sizeof(to));
        ::close(fd);
    }
    // Loopback, this test's discovery port, the name in memory only.
    radio::RadioSettings settingsFor(const std::string& name) const {
        radio::RadioSettings settings;
        settings.discoveryPort = discovery.get();
        settings.name = name;
        return settings;
    }
    // Polls every radio for one frame, then runs the engine's frame.
    void step() {
        if (relay) relay->pump();
        for (radio::DesktopRadio* r : radios) r->poll(kFrame);
        frame();
    }
    void steps(int n) {
        for (int i = 0; i < n; ++i) step();
    }
    // As many frames as fit in the time, without waiting for sockets.
    void advanceRadios(double seconds) { steps(static_cast<int>(std::lround(seconds / kFrame))); }
    // Frames until condition holds (false after maxFrames). Before each
    // frame it waits on the radios' sockets: up to kKernelWaitMs while a
    // link waits on its peer, briefly otherwise (what is awaited may be
    // due to the frames themselves, such as the next announcement).
    bool stepUntil(const std::function<bool()>& condition, int maxFrames = 60) {
        for (int i = 0; i < maxFrames; ++i) {
            if (condition()) return true;
            std::vector<pollfd> fds;
            bool waiting = false;
            if (relay) relay->collectPollDescriptors(fds);
            for (radio::DesktopRadio* r : radios) {
                r->collectPollDescriptors(fds);
                waiting = waiting || r->isWaitingForPeer();
            }
            ::poll(fds.data(), fds.size(), waiting ? kKernelWaitMs : kBriefWaitMs);
            step();
        }
        return condition();
    }

    ReservedPort discovery;
    std::vector<radio::DesktopRadio*> radios;  // not owned
    LinkRelay* relay = nullptr;                // pumped before the radios, not owned
};

}  // namespace zbtest
