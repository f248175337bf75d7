// What the lobby's two lists (the hosts found, the room) tell the lobby that
// holds them; the lists know nothing else of it.
#pragma once

#include <string>

class BTLobbyListListener {
  public:
    // A host row was pressed: join that host.
    virtual void onServerChosen(const std::string& address) = 0;
    // The host list's close button: back to the first screen.
    virtual void onServerListClosed() = 0;
    // The player confirmed a room row's button for the member at address.
    virtual void onMemberConfirmed(const std::string& address) = 0;

  protected:
    ~BTLobbyListListener() = default;  // never deleted through this interface
};
