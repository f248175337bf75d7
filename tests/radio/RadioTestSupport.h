// Shared pieces of the radio tests: a listener that writes every event
// down, a UDP port of the test's own for announcements, a peer that speaks
// the frames by hand, hand-made announcements, and a fixture that drives
// radios frame by frame.
#pragma once

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "DesktopRadio.h"
#include "RadioFrame.h"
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
    }
    explicit RawPeer(int acceptedFd) : fd_(acceptedFd), connected_(true) {}
    ~RawPeer() { ::close(fd_); }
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
    // Waits boundedly for bytes, then takes what is there without the
    // heartbeats in it; "EOF" is appended when the other end closed.
    std::string receive() { return withoutHeartbeats(receiveAll()); }
    // The same with the heartbeats.
    std::string receiveAll() {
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

    // The bytes without their whole heartbeat frames, as long as they are
    // whole frames from a frame's start.
    static std::string withoutHeartbeats(const std::string& bytes) {
        const std::string beat = radio::encodeFrame(radio::FrameKind::kBeat, std::string());
        std::string kept;
        size_t at = 0;
        while (bytes.size() - at >= radio::kFrameHeaderBytes) {
            const auto* h = reinterpret_cast<const unsigned char*>(bytes.data() + at);
            const size_t size =
                (size_t(h[1]) << 24) | (size_t(h[2]) << 16) | (size_t(h[3]) << 8) | size_t(h[4]);
            if (!radio::isFrameKind(h[0]) || bytes.size() - at - radio::kFrameHeaderBytes < size)
                break;
            const std::string frame = bytes.substr(at, radio::kFrameHeaderBytes + size);
            if (frame != beat) kept += frame;
            at += frame.size();
        }
        return kept + bytes.substr(at);
    }

  private:
    int fd_;
    bool connected_;
};

// A discovery datagram as a host sends it: magic, kind, TCP port, address
// and name.
inline std::string announcement(char kind, uint16_t port, const std::string& address,
                                const std::string& name) {
    std::string datagram = "ZBR1";
    datagram += kind;
    datagram += static_cast<char>(port >> 8);
    datagram += static_cast<char>(port & 0xFF);
    return datagram + address + name;
}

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
};

}  // namespace zbtest
