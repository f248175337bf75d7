// One TCP connection between a host and a guest. A handshake comes first:
// the guest's hello (a fresh exchange key, its device key, address and
// name), the host's welcome (the same, signed over both), the guest's proof
// (its signature over both). From then on every frame is sealed. Devices
// that have not paired yet then each confirm the pairing code (a device
// already paired confirms by itself); once both have, whole texts go both
// ways, and a heartbeat keeps an idle link known to be alive. The link
// closes itself when the peer goes away, sends a malformed or unsealed
// frame, takes too long to greet or to pair, refuses the pairing, stalls in
// the middle of a frame, stops reading what it is sent, or falls silent for
// the supervision timeout.
#pragma once

#include <netinet/in.h>
#include <poll.h>

#include <chrono>
#include <cstddef>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "RadioCrypto.h"
#include "RadioFrame.h"

namespace radio {

struct LinkEvent {
    enum Kind {
        kPairing,  // handshake done: the peer's key is known and its pairing must be confirmed
        kOpened,   // both confirmed: texts may go
        kText,     // one whole text arrived
        kClosed,   // the link ended (reported once, after its last text; not for close())
    };
    Kind kind;
    std::string text;
};

// Who a link's own side is to the peer.
struct LinkIdentity {
    const DeviceKey* key;  // not owned; outlives the link
    std::string address;
    std::string name;
};

class RadioLink {
  public:
    // Seconds the connection and the handshake may take.
    static constexpr double kGreetingTimeout = 5.0;
    // Seconds both players have to confirm a pairing code.
    static constexpr double kPairingTimeout = 30.0;
    // Seconds a frame may take to arrive whole once its first byte is in.
    static constexpr double kFrameTimeout = 5.0;
    // Seconds without sending anything after which an open link sends a
    // heartbeat: short, so that a peer hears something well within a second
    // even while its frames run faster than real time.
    static constexpr double kHeartbeatInterval = 0.25;
    // Seconds without hearing anything after which an open link is lost.
    // Longer than the outages a link is meant to ride out (10 s), well
    // within the 20 s a player waits at most to learn it is gone.
    static constexpr double kSupervisionTimeout = 15.0;
    // Seconds of silence after which the link counts as waiting on its peer
    // (so a loop paces its frames to real time and the timeout counts in
    // real seconds).
    static constexpr double kQuietAfter = 1.0;
    // Bytes that may wait for a peer that does not read before it is dropped.
    static constexpr size_t kMaxQueuedBytes = 1 << 20;
    // Texts handed over per pump at most, so that a flood of tiny texts
    // cannot fill one frame with work; the rest wait for the next pumps.
    static constexpr size_t kMaxTextsPerPump = 32;
    // Texts that may wait to be handed over; a peer that sends more than
    // this ahead breaks the protocol and is dropped. Honest peers send a
    // few texts per move.
    static constexpr size_t kMaxWaitingTexts = 256;

    // A guest's connection accepted by the host, waiting for its hello.
    static std::unique_ptr<RadioLink> accepted(int fd, const in_addr& peerIp,
                                               const LinkIdentity& own);
    // A connection to the host at endpoint whose welcome must name
    // hostAddress and be signed by hostKey; null when no socket can be made.
    static std::unique_ptr<RadioLink> connectTo(const sockaddr_in& endpoint,
                                                const std::string& hostAddress,
                                                const std::string& hostKey,
                                                const LinkIdentity& own);
    ~RadioLink();
    RadioLink(const RadioLink&) = delete;
    RadioLink& operator=(const RadioLink&) = delete;

    // Moves what the sockets allow (connect, write, read) and counts dt
    // seconds against the deadlines; what happened is appended to events,
    // at most kMaxTextsPerPump texts.
    void pump(double dt, std::vector<LinkEvent>& events);
    // Queues one text frame. False, and nothing sent, when the link is not
    // open or the text is longer than kMaxTextBytes.
    bool send(const std::string& text);
    // Ends the link without a kClosed event.
    void close();
    // This side's answer to the pairing (after kPairing): yes waits for the
    // peer's, no ends the link.
    void confirm(bool yes);

    // Why a link that never opened ended.
    enum class End { kNone, kRefusedHere, kRefusedThere, kPairingTimedOut, kOther };
    End getEnd() const { return end_; }
    // The six digits both sides show, once the handshake is done.
    const std::string& getPairingCode() const { return pairingCode_; }
    // The peer's device key, once the handshake is done.
    const std::string& getPeerKey() const { return peerKey_; }

    bool isOpen() const { return state_ == State::kOpen; }
    // The handshake is done and the pairing waits for confirmation.
    bool isPairing() const { return state_ == State::kPairing; }
    // Ended, and done: its end was reported (or closed by close()).
    bool isClosed() const { return state_ == State::kClosed && closeReported_; }
    // Both confirmed at some point.
    bool wasOpened() const { return opened_; }
    // On a host: the guest's join was reported, so it is in the room.
    void admit() { admitted_ = true; }
    bool isAdmitted() const { return admitted_; }
    // The peer's address: known from the start on a guest, after the
    // handshake on a host.
    const std::string& getPeerAddress() const { return peerAddress_; }
    const std::string& getPeerName() const { return peerName_; }
    // The IPv4 address the peer connects from or is connected at.
    const in_addr& getPeerIp() const { return peerIp_; }
    // Waiting on the peer right now: connecting, greeting, in the middle of
    // a frame or with bytes not yet sent.
    bool isWaitingForPeer() const;
    // Seconds since anything arrived from the peer while open, of frame
    // time and of the real clock.
    double getSilence() const { return silence_; }
    double getRealSilence() const;
    void collectPollDescriptors(std::vector<pollfd>& descriptors) const;

  private:
    enum class State { kConnecting, kGreeting, kPairing, kOpen, kClosed };

    RadioLink(int fd, bool guestSide, State state, const LinkIdentity& own);
    void finishConnecting();
    void flush();
    void readAvailable(std::vector<LinkEvent>& events);
    // False when the frame breaks the link.
    bool takeFrame(Frame& frame, std::vector<LinkEvent>& events);
    bool takeHello(const std::string& payload, std::vector<LinkEvent>& events);
    bool takeWelcome(const std::string& payload, std::vector<LinkEvent>& events);
    bool takeProof(const std::string& payload, std::vector<LinkEvent>& events);
    bool takeSealed(const std::string& payload, std::vector<LinkEvent>& events);
    // The handshake is done: keys for both directions, then the pairing.
    bool startPairing(const std::string& peerExchangeKey, std::vector<LinkEvent>& events);
    void openWhenBothConfirmed(std::vector<LinkEvent>& events);
    void handOverTexts(std::vector<LinkEvent>& events);
    void fail(End end = End::kOther);
    // Queues a frame and sends what the socket takes.
    void queue(FrameKind kind, const std::string& payload);
    // Seals a message of the kind and queues it.
    void queueSealed(char kind, const std::string& body);

    int fd_;
    bool guestSide_;
    State state_;
    bool opened_ = false;
    bool admitted_ = false;
    bool closeReported_ = false;
    End end_ = End::kNone;
    const DeviceKey* ownKey_;
    std::string ownAddress_;
    std::string ownName_;
    KeyExchange exchange_;
    std::string transcript_;  // the hello and the welcome, as sent
    std::string handshakeHash_;
    std::string pairingCode_;
    FrameSeal sendSeal_, receiveSeal_;
    bool confirmedHere_ = false;
    bool confirmedThere_ = false;
    std::string peerKey_;
    std::string peerExchangeKey_;  // on a host, from the hello
    std::string peerAddress_;
    std::string peerName_;
    in_addr peerIp_{};
    FrameDecoder decoder_;
    std::deque<std::string> waitingTexts_;  // read, not yet handed over
    std::string output_;
    size_t outputStart_ = 0;
    double greetingTime_ = 0;
    double pairingTime_ = 0;
    double frameTime_ = 0;
    double silence_ = 0;  // since the peer's last bytes, while open
    std::chrono::steady_clock::time_point heardAt_ = std::chrono::steady_clock::now();
    double sinceSent_ = 0;  // since the last frame queued, while open
};

}  // namespace radio
