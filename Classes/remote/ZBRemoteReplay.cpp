#include "ZBRemoteReplay.h"

#include <utility>

#include "engine/Ref.h"

ZBRemoteReplay* ZBRemoteReplay::create() {
    return engine::createAutoreleased<ZBRemoteReplay>();
}

void ZBRemoteReplay::sendToServer(std::string command, std::function<void(std::string)>) {
    // A copy: the function may be replaced while it runs.
    if (const auto fn = sentFunc) fn(command);
}

void ZBRemoteReplay::receiveFromServer(std::string message) {
    if (observer) observer->onReceiveFromRemote(std::move(message));
}
