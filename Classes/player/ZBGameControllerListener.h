// Hears every text a game controller receives from its connection and sends
// through it, at the moment it does: a record of the game listens here. The
// controller does not own its listener and changes nothing for it.
#pragma once

#include <string>

class ZBGameControllerListener {
  public:
    virtual ~ZBGameControllerListener() = default;
    // A server message, before the controller reads it.
    virtual void onControllerReceived(const std::string& text) = 0;
    // A command, before it goes to the connection (whose reply, and any
    // message it delivers at once, come after).
    virtual void onControllerSent(const std::string& text) = 0;
};
