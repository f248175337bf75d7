// Receives the server message texts that arrive through a connection; a
// text stays the sender's (the same one may reach other observers).
#pragma once

#include <string>

class ZBRemoteObserver {
public:
    virtual void onReceiveFromRemote(const std::string& message) = 0;

protected:
    ~ZBRemoteObserver() = default;  // observers are never deleted through this interface
};
