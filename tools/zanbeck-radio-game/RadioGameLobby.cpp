/*
 * Drives both ends of the lobby exchange from observer callbacks, with the hub's client array as
 * the room list. On the host, a joining client fills that list, which goes out ahead of the ready
 * request; after that, each code sent answers the one just read. The side told to confirm sends
 * the start code and starts, and a side that reads a start code just starts. Once started is set,
 * discoveries, joins and messages are ignored.
 */
#include "RadioGameLobby.h"

#include "bluetooth/BluetoothCode.h"
#include "bluetooth/BluetoothInterface.h"
#include "bluetooth/VekBluetoothManager.h"

namespace {
// The versions members are recorded with.
constexpr const char* kHostVersion = "1.2";
constexpr const char* kGuestVersion = "1.0";

VekBluetoothManager* hub() {
    return VekBluetoothManager::sharedBluetoothManager();
}

void send(kTagBluetoothCommandType type, kTagBluetoothCode code, const std::string& payload) {
    BluetoothInterface::sendToAllBTMessage(BluetoothCode::makeCode(type, code, payload));
}
}  // namespace

RadioGameLobby::RadioGameLobby(std::function<void()> startGame) : startGame(std::move(startGame)) {
    hub()->registBTObserver(this);
}

RadioGameLobby::~RadioGameLobby() {
    // The hub was given this object's address, so it is withdrawn before the object goes.
    hub()->unregistBTObserver(this);
}

void RadioGameLobby::onDiscoverAvailableServer(const std::string&, const std::string& address) {
    if (connecting || started) return;
    // Keeps further announcements from opening a second attempt; only a failure clears it, so that
    // the next announcement can try again.
    connecting = true;
    BluetoothInterface::connectToServer(address);
}

void RadioGameLobby::onFailToConnectToServer(const std::string&) {
    connecting = false;
}

void RadioGameLobby::onConnectedFromClient(const std::string& name, const std::string& address) {
    if (started) return;
    // Both members are added before the list is encoded, so the guest is sent the host and itself.
    hub()->addClient(BluetoothInterface::getBluetoothName(), BluetoothInterface::getMyAddress(),
                     kTagTypeServer, kHostVersion);
    hub()->addClient(name, address, kTagTypeClient, kGuestVersion);
    send(kTagBluetoothCommandTypeRequest, kTagBluetoothCodeClientList,
         BluetoothCode::makeClientList(hub()->getClientArray()));
    // The host's player presses start at once.
    send(kTagBluetoothCommandTypeRequest, kTagBluetoothCodeReady, " ");
}

void RadioGameLobby::onRecievedMessage(const std::string&, const std::string&,
                                       const std::string& message) {
    if (started) return;  // the game's texts are the connection's
    const BTLobbyMessage code = BluetoothCode::readCode(message.c_str());
    switch (code.action) {
        case kLobbyActionClientList:
            // The received list replaces the old one; without the clear, members already held
            // would be added again.
            hub()->getClientArray().clear();
            for (const BTLobbyMember& m : code.members)
                hub()->addClient(m.name, m.address, m.type, m.version);
            break;
        case kLobbyActionAnswerReady:
            send(kTagBluetoothCommandTypeResponse, kTagBluetoothCodeReady, " ");
            break;
        case kLobbyActionConfirmStart:
            // Sent before start(), because the callback runs inside that call and builds the game.
            send(kTagBluetoothCommandTypeConfirm, kTagBluetoothCodeStart, " ");
            start();
            BluetoothInterface::block();
            break;
        case kLobbyActionStart:
            start();
            break;
        default:
            break;
    }
}

void RadioGameLobby::start() {
    // Set ahead of the callback, so a lobby message handed in while it runs is already ignored.
    started = true;
    if (startGame) startGame();
}

void RadioGameLobby::onDiscoverUnAvailableServer(const std::string&) {}
void RadioGameLobby::onConnectedToServer(const std::string&, const std::string&) {}
void RadioGameLobby::onDisconnected(const std::string&, const std::string&) {}
void RadioGameLobby::onError() {}
