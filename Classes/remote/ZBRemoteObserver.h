// Receives the server message texts that arrive through a connection.
#pragma once

#include <string>

class ZBRemoteObserver {
  public:
    virtual void onReceiveFromRemote(std::string message) = 0;

  protected:
    ~ZBRemoteObserver() = default;  // observers are never deleted through this interface
};
