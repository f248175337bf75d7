#include "bluetooth/ZBRemoteBluetooth.h"

#include <algorithm>

#include "bluetooth/BluetoothInterface.h"
#include "bluetooth/VekBluetoothManager.h"
#include "bluetooth/ZBMemoryServerReceiverAdapter.h"
#include "game/ZBGameTypes.h"
#include "game/ZBJson.h"
#include "game/ZBMemoryServer.h"
#include "game/ZBRemoteCommand.h"

namespace {
// Whether text is an add-user command, read as the server reads one.
bool isAddUser(const std::string& text) {
    rapidjson::Document command;
    std::string name;
    return zbjson::parse(text, command) && zbjson::readString(command, "command", name) &&
           name == ZBRemoteCommand::COMMAND[ZBRemoteCommand::kAddUser];
}
}  // namespace

ZBRemoteBluetooth* ZBRemoteBluetooth::create() {
    auto* connection = new ZBRemoteBluetooth();
    VekBluetoothManager::sharedBluetoothManager()->registBTObserver(connection);
    connection->autorelease();
    return connection;
}

ZBRemoteBluetooth::~ZBRemoteBluetooth() {
    VekBluetoothManager::sharedBluetoothManager()->unregistBTObserver(this);
    if (adapter) adapter->release();
}

void ZBRemoteBluetooth::setRole(int role, std::string address) {
    this->role = role;
    ownAddress = std::move(address);
}

void ZBRemoteBluetooth::setAdapter(ZBMemoryServerReceiverAdapter* adapter) {
    if (adapter == this->adapter) return;
    if (adapter) adapter->retain();
    if (this->adapter) this->adapter->release();
    this->adapter = adapter;
}

void ZBRemoteBluetooth::sendToServer(std::string command,
                                     std::function<void(std::string)> callback) {
    if (role == kRoleHost) {
        if (!server) return;
        std::string reply = server->addCommand(std::move(command), this);
        if (callback) callback(std::move(reply));
    } else if (role == kRoleGuest) {
        BluetoothInterface::sendToAllBTMessage(command);
    }
}

void ZBRemoteBluetooth::receiveFromServer(std::string message) {
    if (observer) observer->onReceiveFromRemote(std::move(message));
}

void ZBRemoteBluetooth::onDisconnected(const std::string&, const std::string&) {
    receiveFromServer(zbjson::ObjectWriter().add("server_code", kServerCodeDisconnect).finish());
}

void ZBRemoteBluetooth::onRecievedMessage(const std::string&, const std::string& address,
                                          const std::string& message) {
    if (address == ownAddress) return;
    if (role == kRoleHost) {
        // The server must never be handed a missing sender, and only the
        // admitted guest sits in the guest's seat.
        if (!server || !adapter || address != guestAddress) return;
        // The server seats whoever asks; a guest asking again would take
        // the host's player's seat.
        const std::vector<ZBMemoryServerReceiver*>& users = server->getUsers();
        const bool seated = std::find(users.begin(), users.end(), adapter) != users.end();
        if (seated && isAddUser(message)) return;
        server->addCommand(message, adapter);
        return;
    }
    receiveFromServer(message);
}

void ZBRemoteBluetooth::onDiscoverAvailableServer(const std::string&, const std::string&) {}
void ZBRemoteBluetooth::onDiscoverUnAvailableServer(const std::string&) {}
void ZBRemoteBluetooth::onConnectedToServer(const std::string&, const std::string&) {}
void ZBRemoteBluetooth::onConnectedFromClient(const std::string&, const std::string&) {}
void ZBRemoteBluetooth::onFailToConnectToServer(const std::string&) {}
void ZBRemoteBluetooth::onError() {}
