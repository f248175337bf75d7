// A player's connection to the server: commands out, server messages in
// through the observer. Reference-counted; whoever keeps one retains it.
#pragma once

#include <functional>
#include <string>

#include "ZBRemoteObserver.h"
#include "engine/Ref.h"

class ZBRemote : public engine::Ref {
  public:
    ~ZBRemote() override = default;

    // Not owned; replaces any earlier observer.
    void setObserver(ZBRemoteObserver* observer) { this->observer = observer; }
    ZBRemoteObserver* getObserver() const { return observer; }

    // Sends one command text. A non-empty callback gets the server's reply
    // when the connection can deliver it (the local connection always does,
    // before returning).
    virtual void sendToServer(std::string command, std::function<void(std::string)> callback) = 0;
    // Delivers one server message text to the observer; dropped without one.
    virtual void receiveFromServer(std::string message) = 0;

  protected:
    ZBRemote() = default;

    ZBRemoteObserver* observer = nullptr;
};
