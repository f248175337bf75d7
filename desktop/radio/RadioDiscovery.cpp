#include "RadioDiscovery.h"

#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>

#include "RadioIdentity.h"
#include "RadioSocket.h"

namespace radio {

namespace {
// An announcement: the magic, the kind, the TCP port (big-endian), its
// number (big-endian), the device key, the address, the name, and the
// signature of all that.
constexpr char kMagic[] = {'Z', 'B', 'R', '2'};
constexpr size_t kMagicBytes = sizeof(kMagic);
constexpr char kAnnounce = 'A';
constexpr char kGone = 'G';
constexpr size_t kPortAt = kMagicBytes + 1;
constexpr size_t kNumberAt = kPortAt + 2;
constexpr size_t kKeyAt = kNumberAt + 8;
constexpr size_t kAddressAt = kKeyAt + kKeyBytes;
constexpr size_t kNameStart = kAddressAt + kAddressLength;
constexpr size_t kMinDatagramBytes = kNameStart + kSignatureBytes;
constexpr size_t kMaxDatagramBytes = kMinDatagramBytes + kMaxNameBytes;
// Datagrams read per pump at most, so a flood cannot hold up the frame.
constexpr int kMaxDatagramsPerPump = 64;

// Microseconds of the real-time clock: announcements of a host that
// starts again still count up from the last ones a searcher took.
uint64_t firstNumber() {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return uint64_t(now.tv_sec) * 1000000u + uint64_t(now.tv_nsec) / 1000u;
}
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
                                     const std::string& name, const DeviceKey& key) {
    stop();
    key_ = &key;
    number_ = std::max(number_, firstNumber());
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

void RadioDiscovery::pump(double dt, std::vector<DiscoveryEvent>& events, bool readable) {
    if (announcer_ >= 0 && discoverable_) {
        untilAnnounce_ -= dt;
        if (untilAnnounce_ <= 0) {
            announce(kAnnounce);
            untilAnnounce_ = kAnnounceInterval;
        }
    }
    if (searcher_ < 0) return;
    for (auto& [address, host] : hosts_) host.silence += dt;
    if (readable) receive(events);
    for (auto it = hosts_.begin(); it != hosts_.end();) {
        if (it->second.silence < kHostSilence) {
            ++it;
            continue;
        }
        events.push_back(DiscoveryEvent{false, it->second.name, it->first, it->second.key});
        it = hosts_.erase(it);
    }
}

void RadioDiscovery::announce(char kind) {
    std::string datagram(kMagic, kMagicBytes);
    datagram += kind;
    datagram += static_cast<char>(tcpPort_ >> 8);
    datagram += static_cast<char>(tcpPort_ & 0xFF);
    const uint64_t number = number_++;
    for (int shift = 56; shift >= 0; shift -= 8) datagram += static_cast<char>(number >> shift);
    datagram += key_->publicKey;
    datagram += address_;
    datagram += name_;
    datagram += key_->sign(datagram);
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
        if (size < kMinDatagramBytes || size > kMaxDatagramBytes || from.sin_family != AF_INET)
            continue;
        if (loopbackOnly_ && !isLoopback(from.sin_addr)) continue;
        if (std::memcmp(buffer, kMagic, kMagicBytes) != 0) continue;
        const char kind = buffer[kMagicBytes];
        const uint16_t port =
            static_cast<uint16_t>((static_cast<unsigned char>(buffer[kPortAt]) << 8) |
                                  static_cast<unsigned char>(buffer[kPortAt + 1]));
        uint64_t number = 0;
        for (size_t i = 0; i < 8; ++i)
            number = number << 8 | static_cast<unsigned char>(buffer[kNumberAt + i]);
        const std::string key(buffer + kKeyAt, kKeyBytes);
        const std::string address(buffer + kAddressAt, kAddressLength);
        const size_t signedBytes = size - kSignatureBytes;
        const std::string name(buffer + kNameStart, signedBytes - kNameStart);
        if (!isDeviceAddress(address) || !isDeviceName(name) || address == address_) continue;
        auto found = hosts_.find(address);
        // Another key for a known host's address is not that host, unless it
        // is a paired device's and the host's is not: a device that showed a
        // paired device's address does not keep the paired device out.
        const auto paired = [&](const std::string& k) { return keyring_ && keyring_->isPaired(k); };
        const bool takesBack = found != hosts_.end() && found->second.key != key &&
                               kind == kAnnounce && paired(key) && !paired(found->second.key);
        // An announcement no newer than the last is a replay.
        if (found != hosts_.end() && !takesBack &&
            (found->second.key != key || number <= found->second.number))
            continue;
        if ((kind != kGone && kind != kAnnounce) || (found == hosts_.end() && kind == kGone) ||
            (kind == kAnnounce && port == 0))
            continue;
        if (!verifySignature(key, std::string(buffer, signedBytes),
                             std::string(buffer + signedBytes, kSignatureBytes)))
            continue;
        if (kind == kGone || takesBack) {
            events.push_back(DiscoveryEvent{false, found->second.name, address, found->second.key});
            hosts_.erase(found);
            found = hosts_.end();
            if (kind == kGone) continue;
        }
        sockaddr_in endpoint = from;
        endpoint.sin_port = htons(port);
        if (found == hosts_.end()) {
            hosts_.emplace(address, Host{name, endpoint, 0, key, number});
            events.push_back(DiscoveryEvent{true, name, address, key});
        } else {
            found->second.endpoint = endpoint;
            found->second.silence = 0;
            found->second.number = number;
        }
    }
}

}  // namespace radio
