// What the lobby model (BTLobbyModel) tells the screens that show it. Each
// call comes after the change, with the model already in its new state.
#pragma once

class BTLobbyObserver {
  public:
    // The screen was chosen, perhaps the same one again: every part of the
    // lobby is to show as that screen says.
    virtual void onLobbyScreenChanged() = 0;
    // The room (the hub's member list) changed.
    virtual void onLobbyRoomChanged() = 0;
    // The hosts found changed.
    virtual void onLobbyServersChanged() = 0;
    // The line about who left the room changed.
    virtual void onLobbyNoticeChanged() = 0;

  protected:
    ~BTLobbyObserver() = default;  // observers are never deleted through this interface
};
