// A local connection that can also show every text crossing it (command,
// reply, server message) to a listener, so a headless game can be watched
// without changing what the players and the server see, and that hands each
// server message to the game's referee first when it has one. With neither
// it is the plain local connection.
#pragma once

#include <functional>
#include <string>

#include "remote/ZBRemoteAI.h"

namespace zbsim {

enum class TextKind { kCommand, kReply, kMessage };

class SimConnection : public ZBRemoteAI {
  public:
    using Listener = std::function<void(TextKind kind, const std::string& text)>;
    // Sees each server message before the player does.
    class Referee {
      public:
        virtual void onMessage(const std::string& message) = 0;

      protected:
        ~Referee() = default;
    };

    // A connection to server, auto-released. The listener may be empty and
    // the referee null; the referee is not owned.
    static SimConnection* create(ZBMemoryServer* server, Listener listener,
                                 Referee* referee = nullptr);
    bool init(ZBMemoryServer* server, Listener listener, Referee* referee);

    void sendToServer(std::string command, std::function<void(std::string)> callback) override;
    void receiveFromServer(std::string message) override;

  private:
    Listener listener;
    Referee* referee = nullptr;
};

}  // namespace zbsim
