// What a desktop radio is configured with. A value made here keeps
// everything on the loopback interface of this computer (as tests want);
// the program's settings, from the environment, use every interface.
#pragma once

#include <cstdint>
#include <string>

namespace radio {

struct RadioSettings {
    // UDP port of the host announcements.
    static constexpr uint16_t kDefaultDiscoveryPort = 47821;

    // IPv4 address of the interface a host listens and announces on (a
    // searcher bound to loopback hears loopback senders only); empty: every
    // interface, loopback included.
    std::string bindAddress = "127.0.0.1";
    // TCP port a host listens on; 0 picks a free one (announced to peers).
    uint16_t port = 0;
    uint16_t discoveryPort = kDefaultDiscoveryPort;
    // Where the device name is kept; empty keeps it in memory only.
    std::string nameFile;
    // The device name to start with; empty reads nameFile, and without a
    // name there uses the host name.
    std::string name;
    // This instance's address; empty (or malformed) draws a new one.
    std::string address;

    // Every interface, the device name kept in the XDG config folder, then
    // overridden by ZANBECK_RADIO_BIND, ZANBECK_RADIO_PORT,
    // ZANBECK_RADIO_DISCOVERY_PORT and ZANBECK_RADIO_NAME_FILE where set and
    // well-formed.
    static RadioSettings fromEnvironment();
};

}  // namespace radio
