// The few socket calls the radio makes, each returning a non-blocking,
// close-on-exec descriptor (or -1) so the radio can poll everything on the
// main thread.
#pragma once

#include <netinet/in.h>

#include <cstdint>
#include <string>
#include <vector>

namespace radio {

// The IPv4 endpoint of a dotted address and a port; false when malformed.
bool makeEndpoint(const std::string& address, uint16_t port, sockaddr_in& endpoint);
bool isLoopback(const in_addr& address);
// Where announcements on the interface with that address go: the loopback
// network's broadcast address, the interface's own broadcast address, or
// the limited broadcast address when the interface is not found.
in_addr broadcastAddressOf(const std::string& interfaceAddress);
// Where announcements go: with an interface address, that interface's
// broadcast address alone; with none (every interface), the loopback
// network's and that of every interface that is up and can broadcast.
std::vector<in_addr> broadcastAddresses(const std::string& interfaceAddress);

// A TCP socket listening on the address (empty: every interface) and port
// (0: any free port, which *boundPort then tells).
int openListener(const std::string& address, uint16_t port, uint16_t* boundPort);
// A TCP socket whose connection to the endpoint has been started.
int openConnection(const sockaddr_in& endpoint);
// The next connection waiting on the listener (-1 when none), its peer's
// IPv4 address in *from.
int acceptConnection(int listener, in_addr* from);
// A UDP socket that may send broadcasts, bound to the interface address
// (empty: every interface).
int openAnnouncer(const std::string& interfaceAddress);
// A UDP socket receiving on the port of every interface; several may share
// the port so that several searchers on one computer all hear a host. Port 0
// takes a free one, written to *boundPort when given.
int openSearcher(uint16_t port, uint16_t* boundPort = nullptr);
void closeSocket(int& fd);

}  // namespace radio
