#include "bluetooth/BTLobbyModel.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "bluetooth/BTLobbyObserver.h"
#include "bluetooth/BluetoothInterface.h"
#include "bluetooth/VekBluetoothManager.h"

namespace {
VekBluetoothManager* hub() {
    return VekBluetoothManager::sharedBluetoothManager();
}

bool isBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return std::isspace(static_cast<unsigned char>(c)); });
}

void send(kTagBluetoothCommandType type, kTagBluetoothCode code, const std::string& payload) {
    BluetoothInterface::sendToAllBTMessage(BluetoothCode::makeCode(type, code, payload));
}
}  // namespace

bool BTLobbyModel::isStartAvailable() const {
    return hub()->getGuest() != nullptr;
}

// --- screens ----------------------------------------------------------------

void BTLobbyModel::setScreen(kTagLobbyScreen next) {
    screen = next;
    if (observer) observer->onLobbyScreenChanged();
}

void BTLobbyModel::setNotice(kTagLobbyNotice next, const std::string& name) {
    notice = next;
    noticeName = name;
    if (observer) observer->onLobbyNoticeChanged();
}

void BTLobbyModel::roomChanged() {
    const BTClientInfo* guest = hub()->getGuest();
    guestName = guest ? guest->getClientName()->getString() : "";
    guestAddress = guest ? guest->getClientAddress()->getString() : "";
    if (observer) observer->onLobbyRoomChanged();
}

void BTLobbyModel::serversChanged() {
    if (observer) observer->onLobbyServersChanged();
}

void BTLobbyModel::showFirstScreen() {
    setScreen(kLobbyScreenFirst);
    servers.clear();
    serversChanged();
    // Directly: emptying the room admits no guests (no unblock()).
    hub()->getClientArray().clear();
    roomChanged();
}

void BTLobbyModel::showHostScreen() {
    setScreen(kLobbyScreenHost);
    // Refused when the host is in its room already.
    hub()->addClient(BluetoothInterface::getBluetoothName(), BluetoothInterface::getMyAddress(),
                     kTagTypeServer, kHostVersion);
    roomChanged();
}

void BTLobbyModel::showGuestScreen() {
    setScreen(kLobbyScreenGuest);
}

void BTLobbyModel::enter() {
    switch (BluetoothInterface::getBTState()) {
        case BluetoothInterface::kStateGuest:
            if (hub()->getClientArray().empty()) {
                showFirstScreen();
            } else if (BluetoothInterface::getServerAddress().empty()) {
                // The host went while no lobby was listening.
                BluetoothInterface::openClose();
                showFirstScreen();
                setNotice(kLobbyNoticeHostLeft);
            } else {
                setScreen(kLobbyScreenRoom);
            }
            break;
        case BluetoothInterface::kStateHost:
            showHostScreen();
            break;
        default:
            showFirstScreen();
            break;
    }
}

// --- the player's steps -------------------------------------------------------

void BTLobbyModel::host() {
    setNotice(kLobbyNoticeNone);
    BluetoothInterface::openHost();
    showHostScreen();
}

void BTLobbyModel::guest() {
    setNotice(kLobbyNoticeNone);
    // Also while already searching: the radio then searches anew, so the
    // hosts it knows are reported again to the emptied list.
    BluetoothInterface::openGuest();
    showGuestScreen();
}

void BTLobbyModel::join(const std::string& address) {
    // The screen first: a failure reported at once shows the hosts again.
    setScreen(kLobbyScreenJoining);
    BluetoothInterface::connectToServer(address);
}

void BTLobbyModel::requestStart() {
    setNotice(kLobbyNoticeNone);
    if (started || !startCallback) return;
    send(kTagBluetoothCommandTypeRequest, kTagBluetoothCodeReady, " ");
}

bool BTLobbyModel::rename(const std::string& name) {
    if (isBlank(name)) return false;
    BluetoothInterface::setBluetoothName(name);
    return true;
}

bool BTLobbyModel::offersRowButton(const std::string& address) {
    const int state = BluetoothInterface::getBTState();
    return state == BluetoothInterface::kStateHost ||
           (state == BluetoothInterface::kStateGuest &&
            address == BluetoothInterface::getMyAddress());
}

kTagLobbyRowAction BTLobbyModel::rowActionFor(const std::string& address) {
    switch (BluetoothInterface::getBTState()) {
        case BluetoothInterface::kStateHost:
            return address == BluetoothInterface::getMyAddress() ? kLobbyRowActionLeave
                                                                 : kLobbyRowActionSendAway;
        case BluetoothInterface::kStateGuest:
            return kLobbyRowActionLeave;
        default:
            return kLobbyRowActionNone;
    }
}

void BTLobbyModel::confirmRowAction(const std::string& address) {
    // The row may show another member by now: act on the one asked about,
    // and only while it is still in the room.
    if (address.empty() || !hub()->findClient(address)) return;
    switch (rowActionFor(address)) {
        case kLobbyRowActionSendAway:
            // The guest closes its side; its disconnection shortens the room.
            BluetoothInterface::banish(address);
            break;
        case kLobbyRowActionLeave:
            BluetoothInterface::openClose();
            showFirstScreen();
            break;
        case kLobbyRowActionNone:
            break;
    }
}

// --- Bluetooth events -----------------------------------------------------------

void BTLobbyModel::onDiscoverAvailableServer(const std::string& name, const std::string& address) {
    if (servers.add(name, address)) serversChanged();
}

void BTLobbyModel::onDiscoverUnAvailableServer(const std::string& address) {
    if (servers.remove(address)) serversChanged();
}

void BTLobbyModel::onConnectedToServer(const std::string&, const std::string&) {
    setNotice(kLobbyNoticeNone);
    setScreen(kLobbyScreenRoom);
}

void BTLobbyModel::onConnectedFromClient(const std::string& name, const std::string& address) {
    // One guest per room: a second join in the same frame as the first (the
    // room is blocked only once the first is in) does not get in.
    const BTClientInfo* guest = hub()->getGuest();
    if (guest && guest->getClientAddress()->getString() != address) return;
    hub()->addClient(name, address, kTagTypeClient, kGuestVersion);
    setNotice(kLobbyNoticeNone);
    roomChanged();
    sendClientList();
}

void BTLobbyModel::onFailToConnectToServer(const std::string& address) {
    if (servers.remove(address)) serversChanged();
    showGuestScreen();
}

void BTLobbyModel::onDisconnected(const std::string& name, const std::string& address) {
    if (BluetoothInterface::getBTState() == BluetoothInterface::kStateGuest) {
        if (!BluetoothInterface::getServerAddress().empty()) return;
        BluetoothInterface::openClose();
        showFirstScreen();
        setNotice(kLobbyNoticeHostLeft);
        return;
    }
    const bool guestLeft = !guestAddress.empty() && guestAddress == address;
    const std::string leaving = guestName;
    hub()->removeClient(name, address);
    if (guestLeft) setNotice(kLobbyNoticeGuestLeft, leaving);
    roomChanged();
    sendClientList();
}

void BTLobbyModel::onRecievedMessage(const std::string&, const std::string& address,
                                     const std::string& message) {
    const BTLobbyMessage code = BluetoothCode::readCode(message.c_str());
    if (!BluetoothCode::isForState(code.action, BluetoothInterface::getBTState())) return;
    switch (code.action) {
        case kLobbyActionBanish:
            BluetoothInterface::openClose();
            showFirstScreen();
            setNotice(kLobbyNoticeSentAway);
            break;
        case kLobbyActionClientList:
            readClientList(code);
            break;
        case kLobbyActionAnswerReady:
            if (started || !isInRoom()) break;
            send(kTagBluetoothCommandTypeResponse, kTagBluetoothCodeReady, " ");
            break;
        case kLobbyActionConfirmStart: {
            // Only the room's guest answers the start request, and only once
            // does it start the game.
            const BTClientInfo* guest = hub()->getGuest();
            if (started || !guest || guest->getClientAddress()->getString() != address) break;
            send(kTagBluetoothCommandTypeConfirm, kTagBluetoothCodeStart, " ");
            startGame();
            BluetoothInterface::block();
            break;
        }
        case kLobbyActionStart:
            if (isInRoom()) startGame();
            break;
        case kLobbyActionNone:
            break;
    }
}

void BTLobbyModel::onError() {
    BluetoothInterface::openClose();
    showFirstScreen();
}

void BTLobbyModel::sendClientList() {
    send(kTagBluetoothCommandTypeRequest, kTagBluetoothCodeClientList,
         BluetoothCode::makeClientList(hub()->getClientArray()));
}

bool BTLobbyModel::isInRoom() const {
    return hub()->findClient(BluetoothInterface::getMyAddress()) != nullptr;
}

void BTLobbyModel::readClientList(const BTLobbyMessage& message) {
    std::vector<BTLobbyMember> members = message.members;
    if (members.size() > kRoomSize) members.resize(kRoomSize);
    // A list that does not hold this device is not this device's room.
    const std::string me = BluetoothInterface::getMyAddress();
    if (std::none_of(members.begin(), members.end(),
                     [&](const BTLobbyMember& m) { return m.address == me; }))
        return;
    hub()->getClientArray().clear();
    for (const BTLobbyMember& m : members) hub()->addClient(m.name, m.address, m.type, m.version);
    roomChanged();
}

void BTLobbyModel::startGame() {
    if (started || !startCallback) return;
    started = true;
    // The callback pushes the play scene and may end this lobby: keep it
    // while it runs.
    const std::function<void()> callback = startCallback;
    callback();
}
