/*
 * Relays commands to the server and messages to the observer by direct calls, with no queue, so
 * the observer runs inside the server's own call.
 */
#include "ZBRemoteAI.h"

#include <utility>

#include "engine/Ref.h"
#include "game/ZBMemoryServer.h"

ZBRemoteAI* ZBRemoteAI::create() {
    return engine::createAutoreleased<ZBRemoteAI>();
}

void ZBRemoteAI::sendToServer(std::string command, std::function<void(std::string)> callback) {
    std::string reply = server ? server->addCommand(std::move(command), this) : std::string();
    if (callback) callback(std::move(reply));
}

void ZBRemoteAI::receiveFromServer(std::string message) {
    if (observer) observer->onReceiveFromRemote(std::move(message));
}
