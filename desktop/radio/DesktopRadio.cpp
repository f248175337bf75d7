#include "DesktopRadio.h"

#include <sys/socket.h>

#include <algorithm>
#include <cerrno>

#include "RadioIdentity.h"
#include "RadioSocket.h"

namespace radio {

namespace {
// Connections taken off the listening socket per frame at most.
constexpr int kMaxAcceptsPerPoll = 8;

// Whether the socket may have something for the events: a wait on it found
// so, or the wait did not cover it (no wait at all, or a socket made since).
bool mayHave(const std::vector<pollfd>* waited, int fd, short events) {
    if (!waited || fd < 0) return true;
    for (const pollfd& p : *waited)
        if (p.fd == fd) return (p.revents & (events | POLLERR | POLLHUP | POLLNVAL)) != 0;
    return true;
}
}  // namespace

DesktopRadio::DesktopRadio(const RadioSettings& settings, RadioListener& listener)
    : settings_(settings), listener_(listener), discovery_(settings) {
    discovery_.setKeyring(keyring_);
    address_ = isDeviceAddress(settings.address) ? settings.address : makeDeviceAddress();
    name_ = sanitizeDeviceName(settings.name);
    if (name_.empty()) name_ = loadDeviceName(settings.nameFile);
    if (name_.empty()) name_ = defaultDeviceName(address_);
}

DesktopRadio::~DesktopRadio() {
    closeEverything();
}

LinkIdentity DesktopRadio::identity() const {
    return LinkIdentity{&getDeviceKey(), address_, name_};
}

void DesktopRadio::setKeyring(RadioKeyring* keyring) {
    keyring_ = keyring ? keyring : &ownKeyring_;
    discovery_.setKeyring(keyring_);
}

std::string DesktopRadio::shownHostName(const DiscoveryEvent& e) const {
    // A device that shows a paired device's name without its key is not
    // that device: it is listed as a new one, its name followed by the last
    // digits of its address, as copies on one computer tell themselves apart.
    if (!e.found || keyring_->isPaired(e.key) || !keyring_->isPairedName(e.name)) return e.name;
    return nameWithAddress(e.name, e.address);
}

void DesktopRadio::closeEverything() {
    for (auto& link : links_) {
        endPairing(*link);
        link->close();
    }
    links_.clear();
    discovery_.stop();
    closeSocket(listenSocket_);
    listenPort_ = 0;
    state_ = kStateIdle;
    ++session_;
}

void DesktopRadio::openHost() {
    if (state_ == kStateHosting) return;
    closeEverything();
    blocked_ = false;
    listenSocket_ = openListener(settings_.bindAddress, settings_.port, &listenPort_);
    if (listenSocket_ < 0 ||
        !discovery_.startAnnouncing(listenPort_, address_, name_, getDeviceKey())) {
        closeEverything();
        return;
    }
    state_ = kStateHosting;
}

void DesktopRadio::openGuest() {
    if (state_ == kStateGuest) {
        // Searching again: the hosts known so far are forgotten, so that
        // their next announcements report them again.
        if (!discovery_.startListening(address_)) closeEverything();
        return;
    }
    closeEverything();
    if (!discovery_.startListening(address_)) {
        closeEverything();
        return;
    }
    state_ = kStateGuest;
}

void DesktopRadio::openClose() {
    closeEverything();
}

void DesktopRadio::block() {
    blocked_ = true;
    if (state_ != kStateHosting) return;
    for (auto& link : links_) {
        if (link->isAdmitted() || link->isClosed()) continue;
        endPairing(*link);
        link->close();
        turnedAway_.push_back(link.get());
    }
}

void DesktopRadio::connectToServer(const std::string& address) {
    const RadioDiscovery::Host* host = discovery_.findHost(address);
    bool busy = false;
    for (const auto& link : links_) busy = busy || !link->isClosed();
    if (state_ != kStateGuest || !host || busy) {
        failed(address);
        return;
    }
    std::unique_ptr<RadioLink> link =
        RadioLink::connectTo(host->endpoint, address, host->key, identity());
    if (!link) {
        failed(address);
        return;
    }
    links_.push_back(std::move(link));
}

void DesktopRadio::failed(const std::string& address) {
    // Forgotten, so that the host is found again on its next announcement.
    discovery_.forget(address);
    // Queued without a link, so even an immediate refusal reaches the listener from poll and not
    // from inside connectToServer.
    report(Event::kFailed, {}, address);
}

void DesktopRadio::sendToAllBTMessage(const std::string& message) {
    const size_t end = message.find('\0');
    const std::string cut = end == std::string::npos ? std::string() : message.substr(0, end);
    const std::string& text = end == std::string::npos ? message : cut;
    for (auto& link : links_)
        if (link->isOpen()) link->send(text);
}

std::string DesktopRadio::getServerAddress() const {
    if (state_ != kStateGuest || links_.empty() || !links_.front()->isOpen()) return std::string();
    return links_.front()->getPeerAddress();
}

void DesktopRadio::setBluetoothName(const std::string& name) {
    name_ = sanitizeDeviceName(name);
    saveDeviceName(settings_.nameFile, name_);
    discovery_.setName(name_);
}

void DesktopRadio::poll(double dt) {
    service(dt, nullptr);
}

void DesktopRadio::poll(double dt, const std::vector<pollfd>& waited) {
    service(dt, &waited);
}

void DesktopRadio::service(double dt, const std::vector<pollfd>* waited) {
    if (mayHave(waited, listenSocket_, POLLIN)) acceptGuests();
    std::vector<DiscoveryEvent> found;
    discovery_.pump(dt, found, mayHave(waited, discovery_.getDescriptor(), POLLIN));
    for (const DiscoveryEvent& e : found)
        report(e.found ? Event::kFound : Event::kGone, shownHostName(e), e.address);
    pumpLinks(dt, waited);
    // Listeners may call back into the radio (send, close, connect): they
    // see a radio whose sockets are all serviced, and what they cause now is
    // reported in the next frame.
    std::vector<Event>& events = delivering_;
    events.clear();
    events.swap(pending_);
    for (const Event& event : events) {
        if (event.session != session_) continue;
        const bool turnedAway =
            std::find(turnedAway_.begin(), turnedAway_.end(), event.link) != turnedAway_.end();
        if (!event.link || !turnedAway) deliver(event);
    }
    // Closed links go only now: the events handed out above name them.
    turnedAway_.clear();
    for (auto it = links_.begin(); it != links_.end();)
        it = (*it)->isClosed() ? links_.erase(it) : it + 1;
}

bool DesktopRadio::mayGreet(const std::vector<in_addr>& greeting, const in_addr& from) {
    if (greeting.size() >= kMaxGreetingGuests) return false;
    // Copies on this computer share its one address; any other address may
    // hold one slot, so that one stranger cannot keep every guest out.
    if (isLoopback(from)) return true;
    for (const in_addr& other : greeting)
        if (other.s_addr == from.s_addr) return false;
    return true;
}

void DesktopRadio::acceptGuests() {
    for (int n = 0; listenSocket_ >= 0 && n < kMaxAcceptsPerPoll; ++n) {
        in_addr from{};
        int accepted = acceptConnection(listenSocket_, &from);
        if (accepted < 0) return;
        std::vector<in_addr> greeting;
        for (const auto& link : links_)
            if (!link->isOpen() && !link->isClosed()) greeting.push_back(link->getPeerIp());
        if (!mayGreet(greeting, from)) {
            closeSocket(accepted);  // the guest's connection fails
            continue;
        }
        // A full room still lets its guest come back on a new connection;
        // anyone else's hello ends it, so their connection fails.
        links_.push_back(RadioLink::accepted(accepted, from, identity(), blocked_));
    }
}

void DesktopRadio::pumpLinks(double dt, const std::vector<pollfd>* waited) {
    const bool guest = state_ == kStateGuest;
    std::vector<LinkEvent>& events = linkEvents_;
    for (auto& link : links_) {
        events.clear();
        link->pump(dt, events, mayHave(waited, link->getDescriptor(), POLLIN));
        for (LinkEvent& e : events) {
            // A link's name and address are read from it when its event is
            // handed out (it lives until then).
            if (e.kind == LinkEvent::kPairing)
                report(Event::kPairing, {}, {}, {}, link.get());
            else if (e.kind == LinkEvent::kOpened)
                report(guest ? Event::kConnected : Event::kJoined, {}, {}, {}, link.get());
            else if (e.kind == LinkEvent::kText)
                report(Event::kMessage, {}, {}, std::move(e.text), link.get());
            else if (e.kind == LinkEvent::kResume)
                resume(*link);
            else if (link->wasOpened())
                report(Event::kDisconnected, {}, {}, {}, link.get());
            else {
                endPairing(*link);
                if (guest) failed(link->getPeerAddress());
            }
        }
    }
}

void DesktopRadio::resume(RadioLink& resuming) {
    // The link it names: the same peer's key (it signed the new handshake)
    // and the same link. Nothing else resumes, and says nothing.
    for (auto& link : links_) {
        if (link.get() == &resuming || !link->isOpen() ||
            link->getPeerKey() != resuming.getPeerKey() ||
            link->getSessionId() != resuming.getSessionId())
            continue;
        link->takeConnection(resuming);
        return;
    }
    resuming.close();
}

void DesktopRadio::report(Event::Kind kind, std::string name, std::string address, std::string text,
                          RadioLink* link) {
    pending_.push_back(
        Event{kind, std::move(name), std::move(address), std::move(text), session_, link});
}

void DesktopRadio::deliver(const Event& e) {
    const bool fromLink = e.link != nullptr;
    const std::string& name = fromLink ? e.link->getPeerName() : e.name;
    const std::string& address = fromLink ? e.link->getPeerAddress() : e.address;
    switch (e.kind) {
        case Event::kFound:
            listener_.discoverAvailableServer(name, address);
            break;
        case Event::kGone:
            listener_.discoverUnAvailableServer(address);
            break;
        case Event::kPairing:
            if (e.link) startPairing(*e.link);
            break;
        case Event::kConnected:
            if (e.link) paired(*e.link);
            listener_.connectedToServer(name, address);
            break;
        case Event::kFailed:
            listener_.failToConnectToServer(address);
            break;
        case Event::kJoined:
            // In the room from now on: a block() it causes keeps it.
            if (e.link) {
                e.link->admit();
                paired(*e.link);
            }
            listener_.connectedFromClient(name, address);
            break;
        case Event::kDisconnected:
            listener_.disconnected(name, address);
            break;
        case Event::kMessage:
            listener_.recievedMessage(name, address, e.text);
            break;
    }
}

void DesktopRadio::startPairing(RadioLink& link) {
    // A device paired before is known by its key, whatever it is called.
    if (!link.isPairing()) return;  // ended in the frame it was ready
    if (keyring_->isPaired(link.getPeerKey()) || !agent_) {
        link.confirm(true);
        return;
    }
    const unsigned request = ++lastRequest_;
    askedPairings_[request] = &link;
    agent_->askToPair(request, link.getPeerName(), link.getPairingCode());
}

void DesktopRadio::paired(RadioLink& link) {
    if (!keyring_->isPaired(link.getPeerKey()))
        keyring_->remember(link.getPeerKey(), link.getPeerName());
    endPairing(link);
}

void DesktopRadio::answerPairing(unsigned request, bool yes) {
    auto asked = askedPairings_.find(request);
    if (asked == askedPairings_.end()) return;
    RadioLink& link = *asked->second;
    if (yes) {
        link.confirm(true);
        return;  // ended when the peer has confirmed too, or the link ends
    }
    askedPairings_.erase(asked);
    link.confirm(false);
    if (agent_) agent_->pairingEnded(request, PairingAgent::Outcome::kRefusedHere);
}

void DesktopRadio::endPairing(RadioLink& link) {
    for (auto it = askedPairings_.begin(); it != askedPairings_.end(); ++it) {
        if (it->second != &link) continue;
        const unsigned request = it->first;
        askedPairings_.erase(it);
        PairingAgent::Outcome outcome = PairingAgent::Outcome::kLost;
        if (link.wasOpened()) {
            outcome = PairingAgent::Outcome::kPaired;
        } else if (link.getEnd() == RadioLink::End::kRefusedThere) {
            outcome = PairingAgent::Outcome::kRefusedThere;
        } else if (link.getEnd() == RadioLink::End::kPairingTimedOut) {
            outcome = PairingAgent::Outcome::kTimedOut;
        } else if (link.getEnd() == RadioLink::End::kRefusedHere) {
            outcome = PairingAgent::Outcome::kRefusedHere;
        }
        if (agent_) agent_->pairingEnded(request, outcome);
        return;
    }
}

void DesktopRadio::collectPollDescriptors(std::vector<pollfd>& descriptors) const {
    // Only readability matters here: a waiting connection makes the listening socket readable.
    if (listenSocket_ >= 0) descriptors.push_back(pollfd{listenSocket_, POLLIN, 0});
    discovery_.collectPollDescriptors(descriptors);
    for (const auto& link : links_) link->collectPollDescriptors(descriptors);
}

double DesktopRadio::getLinkSilence() const {
    double silence = 0;
    for (const auto& link : links_)
        if (link->isOpen()) silence = std::max(silence, link->getSilence());
    return silence;
}

bool DesktopRadio::isLinkSilentToPlayer() const {
    for (const auto& link : links_)
        if (link->isOpen() && link->getSilence() >= kShownSilence &&
            link->getRealSilence() >= kShownSilence)
            return true;
    return false;
}

bool DesktopRadio::isWaitingForPeer() const {
    for (const auto& link : links_)
        if (link->isWaitingForPeer()) return true;
    return false;
}

}  // namespace radio
