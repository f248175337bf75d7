#include "RadioSocket.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace radio {

namespace {
constexpr int kListenBacklog = 4;
constexpr uint32_t kLoopbackBroadcast = 0x7FFFFFFF;  // 127.255.255.255

int makeSocket(int type) {
    return ::socket(AF_INET, type | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
}

void enable(int fd, int level, int option) {
    const int on = 1;
    ::setsockopt(fd, level, option, &on, sizeof(on));
}
}  // namespace

bool makeEndpoint(const std::string& address, uint16_t port, sockaddr_in& endpoint) {
    std::memset(&endpoint, 0, sizeof(endpoint));
    endpoint.sin_family = AF_INET;
    endpoint.sin_port = htons(port);
    return ::inet_pton(AF_INET, address.c_str(), &endpoint.sin_addr) == 1;
}

namespace {
// The local endpoint to bind to: the address, or every interface when empty.
bool makeLocalEndpoint(const std::string& address, uint16_t port, sockaddr_in& endpoint) {
    return makeEndpoint(address.empty() ? "0.0.0.0" : address, port, endpoint);
}

// The IPv4 interfaces that name a broadcast address: their own address,
// that broadcast address and their flags.
struct BroadcastInterface {
    in_addr address;
    in_addr broadcast;
    unsigned flags;
};

std::vector<BroadcastInterface> broadcastInterfaces() {
    std::vector<BroadcastInterface> found;
    ifaddrs* interfaces = nullptr;
    if (::getifaddrs(&interfaces) != 0) return found;
    for (ifaddrs* i = interfaces; i; i = i->ifa_next) {
        if (!i->ifa_addr || i->ifa_addr->sa_family != AF_INET || !i->ifa_broadaddr) continue;
        found.push_back({reinterpret_cast<const sockaddr_in*>(i->ifa_addr)->sin_addr,
                         reinterpret_cast<const sockaddr_in*>(i->ifa_broadaddr)->sin_addr,
                         i->ifa_flags});
    }
    ::freeifaddrs(interfaces);
    return found;
}
}  // namespace

bool isLoopback(const in_addr& address) {
    return (ntohl(address.s_addr) >> 24) == 127;
}

in_addr broadcastAddressOf(const std::string& interfaceAddress) {
    in_addr result{};
    result.s_addr = htonl(INADDR_BROADCAST);
    in_addr own{};
    if (::inet_pton(AF_INET, interfaceAddress.c_str(), &own) != 1) return result;
    if (isLoopback(own)) {
        result.s_addr = htonl(kLoopbackBroadcast);
        return result;
    }
    for (const BroadcastInterface& i : broadcastInterfaces())
        if (i.address.s_addr == own.s_addr) return i.broadcast;
    return result;
}

std::vector<in_addr> broadcastAddresses(const std::string& interfaceAddress) {
    if (!interfaceAddress.empty()) return {broadcastAddressOf(interfaceAddress)};
    in_addr loopback{};
    loopback.s_addr = htonl(kLoopbackBroadcast);
    std::vector<in_addr> found = {loopback};
    const unsigned wanted = IFF_UP | IFF_BROADCAST;
    for (const BroadcastInterface& i : broadcastInterfaces()) {
        if ((i.flags & wanted) != wanted || (i.flags & IFF_LOOPBACK)) continue;
        bool known = false;
        for (const in_addr& f : found) known = known || f.s_addr == i.broadcast.s_addr;
        if (!known) found.push_back(i.broadcast);
    }
    return found;
}

int openListener(const std::string& address, uint16_t port, uint16_t* boundPort) {
    sockaddr_in endpoint{};
    if (!makeLocalEndpoint(address, port, endpoint)) return -1;
    int fd = makeSocket(SOCK_STREAM);
    if (fd < 0) return -1;
    enable(fd, SOL_SOCKET, SO_REUSEADDR);
    socklen_t length = sizeof(endpoint);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&endpoint), sizeof(endpoint)) != 0 ||
        ::listen(fd, kListenBacklog) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&endpoint), &length) != 0) {
        closeSocket(fd);
        return -1;
    }
    if (boundPort) *boundPort = ntohs(endpoint.sin_port);
    return fd;
}

int openConnection(const sockaddr_in& endpoint) {
    int fd = makeSocket(SOCK_STREAM);
    if (fd < 0) return -1;
    // Texts are small and wanted at once: neither end holds a second one
    // back until the first is acknowledged.
    enable(fd, IPPROTO_TCP, TCP_NODELAY);
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&endpoint), sizeof(endpoint)) != 0 &&
        errno != EINPROGRESS) {
        closeSocket(fd);
        return -1;
    }
    return fd;
}

int acceptConnection(int listener, in_addr* from) {
    sockaddr_in peer{};
    socklen_t length = sizeof(peer);
    for (;;) {
        const int fd = ::accept4(listener, reinterpret_cast<sockaddr*>(&peer), &length,
                                 SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0 && errno == EINTR) continue;
        if (fd < 0) return -1;
        enable(fd, IPPROTO_TCP, TCP_NODELAY);  // as on the connecting end
        if (from) *from = peer.sin_addr;
        return fd;
    }
}

int openAnnouncer(const std::string& interfaceAddress) {
    sockaddr_in endpoint{};
    if (!makeLocalEndpoint(interfaceAddress, 0, endpoint)) return -1;
    int fd = makeSocket(SOCK_DGRAM);
    if (fd < 0) return -1;
    enable(fd, SOL_SOCKET, SO_BROADCAST);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&endpoint), sizeof(endpoint)) != 0) closeSocket(fd);
    return fd;
}

int openSearcher(uint16_t port, uint16_t* boundPort) {
    sockaddr_in endpoint{};
    endpoint.sin_family = AF_INET;
    endpoint.sin_port = htons(port);
    endpoint.sin_addr.s_addr = htonl(INADDR_ANY);
    int fd = makeSocket(SOCK_DGRAM);
    if (fd < 0) return -1;
    enable(fd, SOL_SOCKET, SO_REUSEADDR);
    socklen_t length = sizeof(endpoint);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&endpoint), sizeof(endpoint)) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&endpoint), &length) != 0) {
        closeSocket(fd);
        return -1;
    }
    if (boundPort) *boundPort = ntohs(endpoint.sin_port);
    return fd;
}

void closeSocket(int& fd) {
    if (fd >= 0) ::close(fd);
    fd = -1;
}

}  // namespace radio
