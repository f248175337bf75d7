// The connection of a replayed game: no server behind it. The replay hands
// it the recorded server messages at their times (receiveFromServer, as any
// connection does), and what the player's controller sends goes to the
// replay, which compares it with the record; no reply ever comes back.
#pragma once

#include <functional>
#include <string>

#include "remote/ZBRemote.h"

class ZBRemoteReplay : public ZBRemote {
  public:
    // A connection with no observer and nowhere to send, auto-released.
    static ZBRemoteReplay* create();
    bool init() { return true; }

    // Receives every command sent; none: commands are dropped.
    void setSentFunc(std::function<void(const std::string&)> fn) { sentFunc = std::move(fn); }

    // The command goes to the sent function; the callback is never called.
    void sendToServer(std::string command, std::function<void(std::string)> callback) override;
    // To the observer; dropped without one.
    void receiveFromServer(std::string message) override;

  private:
    std::function<void(const std::string&)> sentFunc;
};
