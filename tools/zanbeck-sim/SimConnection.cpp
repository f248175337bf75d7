#include "SimConnection.h"

#include <utility>

#include "engine/Ref.h"

namespace zbsim {

SimConnection* SimConnection::create(ZBMemoryServer* server, Listener listener, Referee* referee) {
    return engine::createAutoreleased<SimConnection>(server, std::move(listener), referee);
}

bool SimConnection::init(ZBMemoryServer* server, Listener listener, Referee* referee) {
    setServer(server);
    this->listener = std::move(listener);
    this->referee = referee;
    return ZBRemoteAI::init();
}

void SimConnection::sendToServer(std::string command, std::function<void(std::string)> callback) {
    // Calling an empty std::function throws, so without a listener the command goes straight
    // through.
    if (!listener) {
        ZBRemoteAI::sendToServer(std::move(command), std::move(callback));
        return;
    }
    // The text must be shown before the move below gives it away.
    listener(TextKind::kCommand, command);
    // The reply comes before sendToServer returns: the callback is still there.
    ZBRemoteAI::sendToServer(std::move(command), [this, &callback](std::string reply) {
        listener(TextKind::kReply, reply);
        if (callback) callback(std::move(reply));
    });
}

void SimConnection::receiveFromServer(std::string message) {
    if (listener) listener(TextKind::kMessage, message);
    if (referee) referee->onMessage(message);
    ZBRemoteAI::receiveFromServer(std::move(message));
}

}  // namespace zbsim
