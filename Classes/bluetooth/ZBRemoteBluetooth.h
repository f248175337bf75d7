// The connection of a game between two devices. On the host it feeds the
// local player's commands and the guest's texts (on behalf of the guest's
// adapter) into the local server; on the guest it sends commands over
// Bluetooth and hands what arrives to the player. A lost link becomes the
// disconnect message for the player on both devices.
#pragma once

#include <functional>
#include <string>

#include "bluetooth/BTObserver.h"
#include "game/ZBMemoryServerReceiver.h"
#include "remote/ZBRemote.h"

class ZBMemoryServer;
class ZBMemoryServerReceiverAdapter;

class ZBRemoteBluetooth : public ZBRemote, public ZBMemoryServerReceiver, public BTObserver {
  public:
    static constexpr int kRoleNone = -1;
    static constexpr int kRoleGuest = 0;
    static constexpr int kRoleHost = 1;

    // A connection with no role, no server and no adapter, registered with
    // the Bluetooth hub; auto-released.
    static ZBRemoteBluetooth* create();
    // Unregisters from the hub and releases the adapter.
    ~ZBRemoteBluetooth() override;

    // Host: into the server, the callback gets the reply. Guest: over
    // Bluetooth unchanged, the callback is never called. No role (or a host
    // without a server): nothing.
    void sendToServer(std::string command, std::function<void(std::string)> callback) override;
    // To the observer; dropped without one.
    void receiveFromServer(std::string message) override;

    void onDiscoverAvailableServer(const std::string& name, const std::string& address) override;
    void onDiscoverUnAvailableServer(const std::string& address) override;
    void onConnectedToServer(const std::string& first, const std::string& second) override;
    void onConnectedFromClient(const std::string& name, const std::string& address) override;
    void onFailToConnectToServer(const std::string& address) override;
    // Whatever peer it names: the disconnect message to the observer.
    void onDisconnected(const std::string& name, const std::string& address) override;
    // Texts from this device's own address are ignored. Host: the texts of
    // the room's guest (setGuestAddress) go into the server with the adapter
    // as sender, reply dropped; those of anyone else, without an adapter or
    // server, and an add-user once the adapter has its seat, are dropped.
    // Otherwise: to receiveFromServer.
    void onRecievedMessage(const std::string& name, const std::string& address,
                           const std::string& message) override;
    void onError() override;

    // Not owned; the server must outlive the connection's use of it.
    void setServer(ZBMemoryServer* server) { this->server = server; }
    // kRoleHost or kRoleGuest, and this device's own Bluetooth address.
    void setRole(int role, std::string address);
    // The guest's representative at the server, on a host. Retained; the
    // previous one is released.
    void setAdapter(ZBMemoryServerReceiverAdapter* adapter);
    ZBMemoryServerReceiverAdapter* getAdapter() const { return adapter; }
    // On a host: the address of the guest admitted to the room, the only
    // peer whose texts feed the guest's seat.
    void setGuestAddress(std::string address) { guestAddress = std::move(address); }
    const std::string& getGuestAddress() const { return guestAddress; }
    int getRole() const { return role; }

  protected:
    ZBRemoteBluetooth() = default;

    ZBMemoryServer* server = nullptr;
    int role = kRoleNone;
    std::string ownAddress;
    ZBMemoryServerReceiverAdapter* adapter = nullptr;
    std::string guestAddress;
};
