// One TCP connection between a host and a guest. A handshake comes first:
// the guest's hello (a fresh exchange key, its device key, address and
// name), the host's welcome (the same, signed over both), the guest's proof
// (its signature over both). From then on every frame is sealed. Devices
// that have not paired yet then each confirm the pairing code (a device
// already paired confirms by itself); once both have, whole texts go both
// ways, and a heartbeat keeps an idle link known to be alive. Texts are
// numbered in each direction and acknowledged by count; when the connection
// drops (reset, or silent too long) the guest connects again with a resume
// hello, a full signed handshake that names the link and the count it has
// taken, and the host hands the new connection to the link it names: each
// side then sends again what the other has not taken, so the texts above
// arrive once each and in order. The link closes itself when the peer
// closes it, sends a malformed or unsealed frame, takes too long to greet or
// to pair, refuses the pairing, stalls in the middle of a frame, stops
// reading what it is sent, or falls silent for the supervision timeout.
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
        kResume,   // a new connection that resumes a link (hand it over with takeConnection)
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
    // Texts taken after which an acknowledgement goes at once, so that what
    // the peer keeps for sending again stays short however fast texts come.
    static constexpr uint64_t kAckEvery = 64;
    // Seconds a taken text waits at most for its acknowledgement.
    static constexpr double kAckDelay = kHeartbeatInterval;
    // Seconds of silence after which a guest gives up on its connection and
    // connects again (a changed address or a dead path leaves TCP waiting).
    static constexpr double kResumeAfter = 3.0;
    // Seconds one attempt to connect again may take, and between attempts.
    static constexpr double kResumeAttemptTimeout = 2.0;
    static constexpr double kResumeRetry = 0.5;
    // Seconds a host waits for its guest to come back after a reset: the
    // guest learns of it at its next heartbeat and comes back at once, and
    // a guest whose process was killed must not be waited for long.
    static constexpr double kResumeGrace = 2.0;
    // The bytes that name a link in a resume hello.
    static constexpr size_t kSessionIdBytes = 16;

    // A guest's connection accepted by the host, waiting for its hello;
    // resumeOnly (the room is full): only a resume hello is taken.
    static std::unique_ptr<RadioLink> accepted(int fd, const in_addr& peerIp,
                                               const LinkIdentity& own, bool resumeOnly = false);
    // A connection to the host at endpoint whose welcome must name
    // hostAddress and be signed by hostKey; null when no socket can be made.
    static std::unique_ptr<RadioLink> connectTo(const sockaddr_in& endpoint,
                                                const std::string& hostAddress,
                                                const std::string& hostKey,
                                                const LinkIdentity& own);
    // On a host: a resume names an open link of this peer's key and id;
    // that link takes the resuming one's connection, which then ends unreported.
    const std::string& getSessionId() const { return sessionId_; }
    void takeConnection(RadioLink& resuming);
    ~RadioLink();
    RadioLink(const RadioLink&) = delete;
    RadioLink& operator=(const RadioLink&) = delete;

    // Moves what the sockets allow (connect, write, read) and counts dt
    // seconds against the deadlines; what happened is appended to events,
    // at most kMaxTextsPerPump texts. readable false: a wait on the socket
    // just found nothing to read, so it is not read.
    void pump(double dt, std::vector<LinkEvent>& events, bool readable = true);
    // The socket it reads, or -1; an attempt to connect again has its own.
    int getDescriptor() const { return attempt_ ? -1 : wire_.fd; }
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

    // Open: texts may be sent, also while its connection is down and being
    // made again (they go once it is back).
    bool isOpen() const { return state_ == State::kOpen; }
    // Open with a connection to the peer right now.
    bool isConnected() const { return state_ == State::kOpen && wire_.fd >= 0 && !attempt_; }
    // Texts sent and taken in this link, counted across connections.
    uint64_t getSentCount() const { return sentCount_; }
    uint64_t getTakenCount() const { return takenCount_; }
    // Texts sent that the peer has not acknowledged yet.
    size_t getUnacknowledged() const { return unacked_.size(); }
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
    // kResuming: the handshake of a resume hello is done; waiting for the
    // host's count (guest) or to be handed over (host).
    enum class State { kConnecting, kGreeting, kPairing, kResuming, kOpen, kClosed };

    // One TCP connection and what belongs to it alone: what is read and not
    // yet decoded, what waits to be written, the seals of both directions.
    struct Wire {
        int fd = -1;
        FrameDecoder decoder;
        std::string output;
        size_t outputStart = 0;
        FrameSeal sendSeal, receiveSeal;
        double frameTime = 0;  // since the first byte of an unfinished frame
        int broken = 0;        // a send failed with this error: nothing more is written
    };

    RadioLink(int fd, bool guestSide, State state, const LinkIdentity& own);
    // The connection broke but the link may resume: a guest connects again,
    // a host waits for it (for kResumeGrace after a reset).
    void dropConnection(bool reset);
    void pumpAttempt(double dt);
    // Sends again what the peer has not taken, from its count on.
    bool resend(uint64_t peerTaken);
    bool takeAck(uint64_t count);
    void queueAck();
    // Decodes and takes the frames already read; false when it must stop
    // (closed, or a resume waits to be handed over).
    bool takeFrames(std::vector<LinkEvent>& events);
    void finishConnecting();
    void flush();
    void readAvailable(std::vector<LinkEvent>& events, bool readable);
    // False when the frame breaks the link.
    bool takeFrame(Frame& frame, std::vector<LinkEvent>& events);
    bool takeHello(const Frame& frame, std::vector<LinkEvent>& events);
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

    Wire wire_;
    bool guestSide_;
    bool resumeOnly_ = false;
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
    bool confirmedHere_ = false;
    bool confirmedThere_ = false;
    std::string peerKey_;
    std::string peerExchangeKey_;  // on a host, from the hello
    std::string peerAddress_;
    std::string peerName_;
    in_addr peerIp_{};
    sockaddr_in endpoint_{};                // on a guest: where the host is
    std::deque<std::string> waitingTexts_;  // read, not yet handed over
    Frame frame_;                           // the frame being taken, kept for its memory
    std::string plain_;                     // a message being sealed, kept for its memory
    double greetingTime_ = 0;
    double pairingTime_ = 0;
    double silence_ = 0;  // since the peer's last bytes, while open
    // The link's name in a resume, and for a resume hello the count it
    // carries (the peer's texts taken).
    std::string sessionId_;
    bool resume_ = false;
    bool resumeReady_ = false;  // a resume's handshake is done, to be handed over
    uint64_t peerTaken_ = 0;
    // Numbering: texts sent (the next one's number), those not yet
    // acknowledged (the last ones sent), texts taken, the count last
    // acknowledged and how long a newer count has waited.
    uint64_t sentCount_ = 0;
    std::deque<std::string> unacked_;
    size_t unackedBytes_ = 0;
    uint64_t takenCount_ = 0;
    uint64_t ackedCount_ = 0;
    double ackWait_ = 0;
    // While the connection is down: a guest's attempt to connect again,
    // the time to the next, a host's time left to wait after a reset.
    std::unique_ptr<RadioLink> attempt_;
    double retryIn_ = 0;
    double graceLeft_ = -1;  // < 0: no limit but the supervision timeout
    bool refused_ = false;   // an attempt was turned away: the host is gone
    std::chrono::steady_clock::time_point heardAt_ = std::chrono::steady_clock::now();
    double sinceSent_ = 0;  // since the last frame queued, while open
};

}  // namespace radio
