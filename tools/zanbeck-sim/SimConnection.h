// A local connection that also shows every text crossing it (command, reply,
// server message) to a listener, so a headless game can be watched without
// changing what the players and the server see.
#pragma once

#include <functional>
#include <string>

#include "remote/ZBRemoteAI.h"

namespace zbsim {

enum class TextKind { kCommand, kReply, kMessage };

class SimConnection : public ZBRemoteAI {
  public:
    using Listener = std::function<void(TextKind kind, const std::string& text)>;

    // A connection to server, auto-released. The listener may be empty.
    static SimConnection* create(ZBMemoryServer* server, Listener listener);
    bool init(ZBMemoryServer* server, Listener listener);

    void sendToServer(std::string command, std::function<void(std::string)> callback) override;
    void receiveFromServer(std::string message) override;

  private:
    Listener listener;
};

}  // namespace zbsim
