// The local connection: links a player to a ZBMemoryServer in the same
// process. One object is both the player's connection and the server's
// receiver for that player, so the server knows the sender by it.
#pragma once

#include <functional>
#include <string>

#include "game/ZBMemoryServerReceiver.h"
#include "remote/ZBRemote.h"

class ZBMemoryServer;

class ZBRemoteAI : public ZBRemote, public ZBMemoryServerReceiver {
  public:
    // A connection with no server and no observer, auto-released.
    static ZBRemoteAI* create();
    bool init() { return true; }

    // Not owned; the server must outlive every command sent through here.
    void setServer(ZBMemoryServer* server) { this->server = server; }
    ZBMemoryServer* getServer() const { return server; }

    // Hands the command to the server at once; a non-empty callback gets the
    // reply exactly once before this returns, the empty text included (also
    // when no server is attached).
    void sendToServer(std::string command, std::function<void(std::string)> callback) override;
    // Serves both bases: the server's message goes straight to the observer.
    void receiveFromServer(std::string message) override;

  private:
    ZBMemoryServer* server = nullptr;
};
