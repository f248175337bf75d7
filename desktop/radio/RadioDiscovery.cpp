#include "RadioDiscovery.h"

#include <sys/socket.h>

#include <cerrno>
#include <cstring>

#include "RadioIdentity.h"
#include "RadioSocket.h"

namespace radio {

namespace {
// An announcement: the magic, the kind, the TCP port (big-endian), the
// address, then the name.
constexpr char kMagic[] = {'Z', 'B', 'R', '1'};
constexpr size_t kMagicBytes = sizeof(kMagic);
constexpr char kAnnounce = 'A';
constexpr char kGone = 'G';
constexpr size_t kNameStart = kMagicBytes + 1 + 2 + kAddressLength;
constexpr size_t kMaxDatagramBytes = kNameStart + kMaxNameBytes;
// Datagrams read per pump at most, so a flood cannot hold up the frame.
constexpr int kMaxDatagramsPerPump = 64;
}  // namespace

namespace {
bool bindsLoopback(const RadioSettings& settings) {
    sockaddr_in bindAddress{};
    return makeEndpoint(settings.bindAddress, 0, bindAddress) && isLoopback(bindAddress.sin_addr);
}
}  // namespace

RadioDiscovery::RadioDiscovery(const RadioSettings& settings)
    : settings_(settings), loopbackOnly_(bindsLoopback(settings)) {}

RadioDiscovery::~RadioDiscovery() {
    stop();
}

bool RadioDiscovery::startAnnouncing(uint16_t tcpPort, const std::string& address,
                                     const std::string& name) {
    stop();
    announcer_ = openAnnouncer(settings_.bindAddress);
    if (announcer_ < 0) return false;
    tcpPort_ = tcpPort;
    address_ = address;
    name_ = name;
    untilAnnounce_ = 0;  // at the next pump
    return true;
}

bool RadioDiscovery::startListening(const std::string& ownAddress) {
    stop();
    searcher_ = openSearcher(settings_.discoveryPort);
    address_ = ownAddress;
    return searcher_ >= 0;
}

void RadioDiscovery::setDiscoverable(bool discoverable) {
    if (discoverable == discoverable_) return;
    discoverable_ = discoverable;
    if (announcer_ >= 0) {
        if (!discoverable) announce(kGone);
        untilAnnounce_ = 0;  // at the next pump
    }
}

void RadioDiscovery::stop() {
    if (announcer_ >= 0 && discoverable_) announce(kGone);
    closeSocket(announcer_);
    closeSocket(searcher_);
    hosts_.clear();
}

const RadioDiscovery::Host* RadioDiscovery::findHost(const std::string& address) const {
    auto found = hosts_.find(address);
    return found == hosts_.end() ? nullptr : &found->second;
}

void RadioDiscovery::collectPollDescriptors(std::vector<pollfd>& descriptors) const {
    if (searcher_ >= 0) descriptors.push_back(pollfd{searcher_, POLLIN, 0});
}

void RadioDiscovery::pump(double dt, std::vector<DiscoveryEvent>& events) {
    if (announcer_ >= 0 && discoverable_) {
        untilAnnounce_ -= dt;
        if (untilAnnounce_ <= 0) {
            announce(kAnnounce);
            untilAnnounce_ = kAnnounceInterval;
        }
    }
    if (searcher_ < 0) return;
    for (auto& [address, host] : hosts_) host.silence += dt;
    receive(events);
    for (auto it = hosts_.begin(); it != hosts_.end();) {
        if (it->second.silence < kHostSilence) {
            ++it;
            continue;
        }
        events.push_back(DiscoveryEvent{false, it->second.name, it->first});
        it = hosts_.erase(it);
    }
}

void RadioDiscovery::announce(char kind) {
    std::string datagram(kMagic, kMagicBytes);
    datagram += kind;
    datagram += static_cast<char>(tcpPort_ >> 8);
    datagram += static_cast<char>(tcpPort_ & 0xFF);
    datagram += address_;
    datagram += name_;
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(settings_.discoveryPort);
    // Looked up every time: interfaces come and go (a laptop joins a
    // network). A lost announcement is made good by the next one.
    for (const in_addr& broadcast : broadcastAddresses(settings_.bindAddress)) {
        to.sin_addr = broadcast;
        ::sendto(announcer_, datagram.data(), datagram.size(), MSG_DONTWAIT,
                 reinterpret_cast<const sockaddr*>(&to), sizeof(to));
    }
}

void RadioDiscovery::receive(std::vector<DiscoveryEvent>& events) {
    for (int n = 0; n < kMaxDatagramsPerPump; ++n) {
        char buffer[kMaxDatagramBytes + 1];
        sockaddr_in from{};
        socklen_t fromLength = sizeof(from);
        const ssize_t got = ::recvfrom(searcher_, buffer, sizeof(buffer), MSG_DONTWAIT,
                                       reinterpret_cast<sockaddr*>(&from), &fromLength);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return;
        if (!discoverable_) continue;  // outside the lobby nobody is looking
        const size_t size = static_cast<size_t>(got);
        // Only well-formed announcements from the configured network count.
        if (size < kNameStart || size > kMaxDatagramBytes || from.sin_family != AF_INET) continue;
        if (loopbackOnly_ && !isLoopback(from.sin_addr)) continue;
        if (std::memcmp(buffer, kMagic, kMagicBytes) != 0) continue;
        const char kind = buffer[kMagicBytes];
        const uint16_t port =
            static_cast<uint16_t>((static_cast<unsigned char>(buffer[kMagicBytes + 1]) << 8) |
                                  static_cast<unsigned char>(buffer[kMagicBytes + 2]));
        const std::string address(buffer + kMagicBytes + 3, kAddressLength);
        const std::string name(buffer + kNameStart, size - kNameStart);
        if (!isDeviceAddress(address) || !isDeviceName(name) || address == address_) continue;
        if (kind == kGone) {
            auto found = hosts_.find(address);
            if (found == hosts_.end()) continue;
            events.push_back(DiscoveryEvent{false, found->second.name, address});
            hosts_.erase(found);
        } else if (kind == kAnnounce && port != 0) {
            sockaddr_in endpoint = from;
            endpoint.sin_port = htons(port);
            auto [it, added] = hosts_.try_emplace(address, Host{name, endpoint, 0});
            it->second.endpoint = endpoint;
            it->second.silence = 0;
            if (added) events.push_back(DiscoveryEvent{true, name, address});
        }
    }
}

}  // namespace radio
