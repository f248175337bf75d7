// The desktop stand-in for the phone's Bluetooth radio: hosting a room,
// searching for rooms and joining one, and carrying whole texts between the
// host and its guests over TCP. Every socket is non-blocking and serviced by
// poll(dt), called once per frame on the main thread; the events it reports
// reach the listener from inside poll, after all sockets were serviced.
#pragma once

#include <netinet/in.h>
#include <poll.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "RadioDiscovery.h"
#include "RadioKeyring.h"
#include "RadioLink.h"
#include "RadioListener.h"
#include "RadioSettings.h"

namespace radio {

class DesktopRadio {
  public:
    // The state numbering of the Java side.
    static constexpr int kStateIdle = 0;
    static constexpr int kStateHosting = 1;
    static constexpr int kStateGuest = 2;
    // Guests still greeting at one time; more are turned away at once.
    static constexpr size_t kMaxGreetingGuests = 4;

    // Whether a guest connecting from that IPv4 address gets a greeting
    // slot while guests from the addresses in greeting are still greeting.
    static bool mayGreet(const std::vector<in_addr>& greeting, const in_addr& from);

    // The listener is not owned and must outlive the radio.
    DesktopRadio(const RadioSettings& settings, RadioListener& listener);
    // Closes everything; a host announces that it is gone.
    ~DesktopRadio();
    DesktopRadio(const DesktopRadio&) = delete;
    DesktopRadio& operator=(const DesktopRadio&) = delete;

    // Start hosting a room (visible to searchers, accepting guests) or
    // searching for rooms; each first closes what was open before. Both
    // stay idle when their sockets cannot be opened. openGuest while
    // already searching starts the search anew (keeping a connection), so
    // the hosts around are reported again.
    void openHost();
    void openGuest();
    // Closes every connection and stops hosting or searching. Connections
    // closed here are not reported, and events not yet delivered are dropped.
    void openClose();
    // Hosting: turn further guests away (their connection fails) / admit
    // them again. A new room starts unblocked. Blocking also turns away the
    // guests whose join has not been reported yet (still greeting, or
    // greeted in the same frame as the one that filled the room): their
    // links close, unreported.
    void block();
    void unblock() { blocked_ = false; }
    // Joins the found host with that address; reported as connected or
    // failed. Refused (failed) when not searching, when the host is not
    // known, or while another connection is open or being made. A host
    // whose join failed is reported found again on its next announcement.
    void connectToServer(const std::string& address);
    // Carries the text whole to every connected peer; the text ends at its
    // first NUL byte (as a Java string made from it would), and a text
    // longer than kMaxTextBytes is not sent.
    void sendToAllBTMessage(const std::string& message);

    int getBTState() const { return state_; }
    // The connected host's address on a guest; empty otherwise.
    std::string getServerAddress() const;
    const std::string& getMyAddress() const { return address_; }
    const std::string& getBluetoothName() const { return name_; }
    // Sanitised, kept in the name file when there is one, and announced.
    void setBluetoothName(const std::string& name);
    // Where the device key and the paired devices are kept (not owned; it
    // must outlive the radio); null keeps a fresh key in memory. Set before
    // opening anything.
    void setKeyring(RadioKeyring* keyring);
    // Who asks the player to confirm a new pairing (not owned); null
    // confirms by itself, as the built-in player does.
    void setPairingAgent(PairingAgent* agent) { agent_ = agent; }
    // The player's answer to askToPair.
    void answerPairing(unsigned request, bool yes);
    const DeviceKey& getDeviceKey() const { return keyring_->getDeviceKey(); }

    // Whether the player is in the lobby: only then does a host announce
    // itself and a guest take announcements. True from the start.
    void setDiscoverable(bool discoverable) { discovery_.setDiscoverable(discoverable); }

    // One frame: accepts guests, moves bytes, discovers hosts, counts dt
    // seconds against every deadline, then reports what happened.
    void poll(double dt);
    // The same after a wait on collectPollDescriptors(): only the sockets
    // the wait found ready (or that it did not cover) are read.
    void poll(double dt, const std::vector<pollfd>& waited);
    // For a loop that wants to sleep until the radio has work.
    void collectPollDescriptors(std::vector<pollfd>& descriptors) const;
    // A link waits on its peer (connecting, greeting, mid-frame or sending).
    bool isWaitingForPeer() const;
    // Seconds the quietest open link has heard nothing from its peer; 0
    // without one. Past kShownSilence a player is told it is reconnecting.
    double getLinkSilence() const;
    // Whether a player should be told: past kShownSilence of frame time and
    // of the real clock (a headless loop's frames may run ahead of it).
    bool isLinkSilentToPlayer() const;
    static constexpr double kShownSilence = 2.0;
    // The TCP port a host listens on; 0 when not hosting.
    uint16_t getListenPort() const { return listenPort_; }

  private:
    struct Event {
        enum Kind {
            kFound,
            kGone,
            kPairing,
            kConnected,
            kFailed,
            kJoined,
            kDisconnected,
            kMessage
        };
        Kind kind;
        std::string name;
        std::string address;
        std::string text;
        unsigned session;
        RadioLink* link;  // the link it came from, or null
    };

    void closeEverything();
    void service(double dt, const std::vector<pollfd>* waited);
    void acceptGuests();
    void pumpLinks(double dt, const std::vector<pollfd>* waited);
    // A guest came back on a new connection: the link it resumes takes it.
    void resume(RadioLink& resuming);
    void report(Event::Kind kind, std::string name, std::string address, std::string text = {},
                RadioLink* link = nullptr);
    void failed(const std::string& address);
    void deliver(const Event& event);
    void startPairing(RadioLink& link);
    void endPairing(RadioLink& link);
    // Both sides confirmed: the peer is remembered as paired.
    void paired(RadioLink& link);
    LinkIdentity identity() const;
    // The name a found host is listed under.
    std::string shownHostName(const DiscoveryEvent& event) const;

    RadioSettings settings_;
    RadioListener& listener_;
    MemoryKeyring ownKeyring_;
    RadioKeyring* keyring_ = &ownKeyring_;
    PairingAgent* agent_ = nullptr;
    // Pairings asked of the agent and not yet ended, by request number.
    std::map<unsigned, RadioLink*> askedPairings_;
    unsigned lastRequest_ = 0;
    std::string address_;
    std::string name_;
    int state_ = kStateIdle;
    bool blocked_ = false;
    int listenSocket_ = -1;
    uint16_t listenPort_ = 0;
    RadioDiscovery discovery_;
    // A host's guests, or a guest's one connection to its host.
    std::vector<std::unique_ptr<RadioLink>> links_;
    std::vector<Event> pending_;
    // Kept for their memory: the events being handed out, a link's events.
    std::vector<Event> delivering_;
    std::vector<LinkEvent> linkEvents_;
    // Links turned away by block() while this frame's events are handed out.
    std::vector<const RadioLink*> turnedAway_;
    // Counts openHost, openGuest and openClose, so events of an earlier
    // session are not delivered after the radio moved on.
    unsigned session_ = 0;
};

}  // namespace radio
