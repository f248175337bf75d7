// The server's view of one player: a display name and a way to hand it
// server message texts. Implemented by the player's connection.
#pragma once

#include <string>

class ZBMemoryServerReceiver {
  public:
    virtual ~ZBMemoryServerReceiver() = default;

    // Delivers one server message text to this player.
    virtual void receiveFromServer(std::string message) = 0;

    // The "user_id" the player joined with; empty until then.
    std::string name;
};
