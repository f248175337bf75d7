// One TCP connection between a host and a guest. The guest opens with a
// hello (its address and name), the host answers with a welcome (its own),
// and from then on whole texts go both ways; a heartbeat keeps an idle link
// known to be alive. The link closes itself when the peer goes away, sends
// a malformed frame, takes too long to greet, stalls in the middle of a
// frame, stops reading what it is sent, or falls silent for the
// supervision timeout.
#pragma once

#include <netinet/in.h>
#include <poll.h>

#include <cstddef>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "RadioFrame.h"

namespace radio {

struct LinkEvent {
    enum Kind {
        kOpened,  // greetings exchanged: the peer's name and address are known
        kText,    // one whole text arrived
        kClosed,  // the link ended (reported once, after its last text; not for close())
    };
    Kind kind;
    std::string text;
};

class RadioLink {
  public:
    // Seconds the connection and the greetings may take.
    static constexpr double kGreetingTimeout = 5.0;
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
                                               const std::string& ownAddress,
                                               const std::string& ownName);
    // A connection to the host at endpoint whose welcome must name
    // hostAddress; null when no socket can be made.
    static std::unique_ptr<RadioLink> connectTo(const sockaddr_in& endpoint,
                                                const std::string& hostAddress,
                                                const std::string& ownAddress,
                                                const std::string& ownName);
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

    bool isOpen() const { return state_ == State::kOpen; }
    // Ended, and done: its end was reported (or closed by close()).
    bool isClosed() const { return state_ == State::kClosed && closeReported_; }
    // The greetings were exchanged at some point.
    bool wasOpened() const { return opened_; }
    // On a host: the guest's join was reported, so it is in the room.
    void admit() { admitted_ = true; }
    bool isAdmitted() const { return admitted_; }
    // The peer's address: known from the start on a guest, after the hello
    // on a host.
    const std::string& getPeerAddress() const { return peerAddress_; }
    const std::string& getPeerName() const { return peerName_; }
    // The IPv4 address the peer connects from or is connected at.
    const in_addr& getPeerIp() const { return peerIp_; }
    // Waiting on the peer right now: connecting, greeting, in the middle of
    // a frame or with bytes not yet sent.
    bool isWaitingForPeer() const;
    // Seconds since anything arrived from the peer while open.
    double getSilence() const { return silence_; }
    void collectPollDescriptors(std::vector<pollfd>& descriptors) const;

  private:
    enum class State { kConnecting, kGreeting, kOpen, kClosed };

    RadioLink(int fd, bool guestSide, State state, std::string ownGreeting);
    void finishConnecting();
    void flush();
    void readAvailable(std::vector<LinkEvent>& events);
    // False when the frame breaks the link.
    bool takeFrame(Frame& frame, std::vector<LinkEvent>& events);
    void handOverTexts(std::vector<LinkEvent>& events);
    void fail();
    // Queues a frame and sends what the socket takes.
    void queue(FrameKind kind, const std::string& payload);

    int fd_;
    bool guestSide_;
    State state_;
    bool opened_ = false;
    bool admitted_ = false;
    bool closeReported_ = false;
    std::string ownGreeting_;
    std::string peerAddress_;
    std::string peerName_;
    in_addr peerIp_{};
    FrameDecoder decoder_;
    std::deque<std::string> waitingTexts_;  // read, not yet handed over
    std::string output_;
    size_t outputStart_ = 0;
    double greetingTime_ = 0;
    double frameTime_ = 0;
    double silence_ = 0;    // since the peer's last bytes, while open
    double sinceSent_ = 0;  // since the last frame queued, while open
};

}  // namespace radio
