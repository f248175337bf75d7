// The Bluetooth lobby apart from its screens: which screen shows, the room
// (kept by the hub) and the hosts found, the lobby codes sent and read, the
// start exchange and the line about who left. It hears the hub's events (the
// lobby screen passes them on while it is on the stage), acts through
// BluetoothInterface and tells its observer what changed.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "bluetooth/BTObserver.h"
#include "bluetooth/BTServerList.h"
#include "bluetooth/BluetoothCode.h"

class BTLobbyObserver;

// The lobby's screens.
enum kTagLobbyScreen : int {
    kLobbyScreenFirst = 0,  // the name, Host and Guest
    kLobbyScreenHost,       // the host's room and Start
    kLobbyScreenGuest,      // the hosts found
    kLobbyScreenJoining,    // a host chosen and the connection pending: no list
    kLobbyScreenRoom,       // a guest in its host's room
};

// The line about the room.
enum kTagLobbyNotice : int {
    kLobbyNoticeNone = 0,
    kLobbyNoticeHostLeft,   // the host went away; the guest is back on the first screen
    kLobbyNoticeGuestLeft,  // the room's guest left it (getNoticeName() is its name)
    kLobbyNoticeSentAway,   // the host sent this device out of its room
};

// What a room row's button does once the player has confirmed it.
enum kTagLobbyRowAction : int {
    kLobbyRowActionNone = 0,  // this device is neither host nor guest
    kLobbyRowActionSendAway,  // a host, another member's row: that guest is sent away
    kLobbyRowActionLeave,     // a host's own row (its room closes), or a guest: close Bluetooth
};

class BTLobbyModel : public BTObserver {
  public:
    // The versions members are recorded with.
    static constexpr const char* kHostVersion = "1.2";
    static constexpr const char* kGuestVersion = "1.0";
    // A room holds the host and one guest; a received list keeps no more.
    static constexpr size_t kRoomSize = 2;

    // The observer is not owned; null for none.
    void setObserver(BTLobbyObserver* observer) { this->observer = observer; }
    // Builds and starts this device's game. Without one the lobby neither
    // asks to start nor starts, but still answers the exchange.
    void setStartCallback(std::function<void()> callback) { startCallback = std::move(callback); }

    kTagLobbyScreen getScreen() const { return screen; }
    kTagLobbyNotice getNotice() const { return notice; }
    // The name of the guest that left, for kLobbyNoticeGuestLeft.
    const std::string& getNoticeName() const { return noticeName; }
    // Whether the start callback has run: from then on start codes and the
    // start request do nothing.
    bool hasStarted() const { return started; }
    // Start takes a press: a guest is in the room.
    bool isStartAvailable() const;
    BTServerList& getServers() { return servers; }
    const BTServerList& getServers() const { return servers; }

    // The screens; none opens or closes Bluetooth. The first screen empties
    // the hosts found and the room; the host screen puts the host itself in
    // the room (once).
    void showFirstScreen();
    void showHostScreen();
    void showGuestScreen();
    // The screen a lobby coming on the stage shows, from the Bluetooth state
    // and the room the hub still holds; a guest whose host went meanwhile
    // closes Bluetooth.
    void enter();

    // The player's steps. Each starts anew: the line about the room clears.
    void host();
    void guest();
    // Joins the host with that address.
    void join(const std::string& address);
    // The host asks its guest to start (when there is a start callback).
    void requestStart();
    // Stores the name as the device's Bluetooth name, unless it is blank;
    // returns whether it was stored.
    bool rename(const std::string& name);

    // Whether the room row of the member with that address offers its
    // button: on a host every row, on a guest only its own.
    static bool offersRowButton(const std::string& address);
    static kTagLobbyRowAction rowActionFor(const std::string& address);
    // Carries out the row's action for that member, only while it is still
    // in the room.
    void confirmRowAction(const std::string& address);

    void onDiscoverAvailableServer(const std::string& name, const std::string& address) override;
    void onDiscoverUnAvailableServer(const std::string& address) override;
    void onConnectedToServer(const std::string& first, const std::string& second) override;
    void onConnectedFromClient(const std::string& name, const std::string& address) override;
    void onFailToConnectToServer(const std::string& address) override;
    void onDisconnected(const std::string& name, const std::string& address) override;
    void onRecievedMessage(const std::string& name, const std::string& address,
                           const std::string& message) override;
    void onError() override;

  private:
    void setScreen(kTagLobbyScreen next);
    void setNotice(kTagLobbyNotice next, const std::string& name = "");
    void roomChanged();
    void serversChanged();
    void sendClientList();
    void readClientList(const BTLobbyMessage& message);
    // This device is a member of the room.
    bool isInRoom() const;
    // Calls the start callback, once.
    void startGame();

    BTLobbyObserver* observer = nullptr;
    std::function<void()> startCallback;
    kTagLobbyScreen screen = kLobbyScreenFirst;
    kTagLobbyNotice notice = kLobbyNoticeNone;
    std::string noticeName;
    BTServerList servers;
    // The room's guest, remembered for the line that says it left: the hub
    // has let it go by the time we hear.
    std::string guestName, guestAddress;
    bool started = false;
};
