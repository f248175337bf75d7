// How instances find each other: a host broadcasts a small announcement
// (its address, name, device key and TCP port, signed with that key) on
// every interface that can broadcast (or the one it is bound to) twice a
// second and a "gone" when it stops; a searcher listens on the discovery
// port, reports each host found, and reports it gone on its "gone" or after
// two seconds without an announcement. A host's entry changes only on an
// announcement signed by the key it was found with, newer than the last
// one taken, so nobody else can take it over or say it is gone; only a
// paired device takes its address back from a device that is not.
// Announcements are checked byte by byte; nothing in them is used but the
// name, the address, the key and the port to connect to.
#pragma once

#include <netinet/in.h>
#include <poll.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "RadioCrypto.h"
#include "RadioKeyring.h"
#include "RadioSettings.h"

namespace radio {

struct DiscoveryEvent {
    bool found;  // false: gone
    std::string name;
    std::string address;
    std::string key;  // the device key its announcements are signed with
};

class RadioDiscovery {
  public:
    // Seconds between two announcements of a host.
    static constexpr double kAnnounceInterval = 0.5;
    // Seconds without an announcement after which a host is gone.
    static constexpr double kHostSilence = 2.0;

    // A host found by a searcher: where to connect.
    struct Host {
        std::string name;
        sockaddr_in endpoint;
        double silence;
        std::string key;  // the device key its announcements are signed with
        uint64_t number;  // of the last announcement taken
    };

    explicit RadioDiscovery(const RadioSettings& settings);
    ~RadioDiscovery();
    RadioDiscovery(const RadioDiscovery&) = delete;
    RadioDiscovery& operator=(const RadioDiscovery&) = delete;

    // Host side: announce this instance, listening on tcpPort, from now on.
    // key is not owned and outlives the announcing.
    bool startAnnouncing(uint16_t tcpPort, const std::string& address, const std::string& name,
                         const DeviceKey& key);
    void setName(const std::string& name) { name_ = name; }
    // Which devices are paired (not owned; null: none).
    void setKeyring(const RadioKeyring* keyring) { keyring_ = keyring; }
    // Announcing and reporting hosts only while discoverable (in the lobby);
    // a host that stops being discoverable says it is gone.
    void setDiscoverable(bool discoverable);
    // Searcher side: listen for hosts other than ownAddress.
    bool startListening(const std::string& ownAddress);
    // Ends both sides: a host says it is gone; found hosts are forgotten
    // without events.
    void stop();

    // The found host with that address, or null.
    const Host* findHost(const std::string& address) const;
    // Forgets a found host without an event: its next announcement reports
    // it found again.
    void forget(const std::string& address) { hosts_.erase(address); }
    // Announces when due, reads announcements (unless a wait on the socket
    // just found none: readable false) and expires silent hosts.
    void pump(double dt, std::vector<DiscoveryEvent>& events, bool readable = true);
    // The socket announcements arrive on, or -1.
    int getDescriptor() const { return searcher_; }
    void collectPollDescriptors(std::vector<pollfd>& descriptors) const;

  private:
    void announce(char kind);
    void receive(std::vector<DiscoveryEvent>& events);

    RadioSettings settings_;
    bool loopbackOnly_;  // only loopback senders count (bound to loopback)
    bool discoverable_ = true;
    int announcer_ = -1;
    int searcher_ = -1;
    uint16_t tcpPort_ = 0;
    std::string address_;
    std::string name_;
    double untilAnnounce_ = 0;
    const DeviceKey* key_ = nullptr;
    uint64_t number_ = 0;  // of the next announcement
    std::map<std::string, Host> hosts_;
    const RadioKeyring* keyring_ = nullptr;
};

}  // namespace radio
