// What a desktop radio reports, named like the native entry points the
// phone's Java side calls for the same events. Every call comes from
// DesktopRadio::poll, on the thread that polls.
#pragma once

#include <string>

namespace radio {

class RadioListener {
  public:
    virtual void discoverAvailableServer(const std::string& name, const std::string& address) = 0;
    virtual void discoverUnAvailableServer(const std::string& address) = 0;
    virtual void connectedToServer(const std::string& name, const std::string& address) = 0;
    virtual void failToConnectToServer(const std::string& address) = 0;
    virtual void connectedFromClient(const std::string& name, const std::string& address) = 0;
    virtual void disconnected(const std::string& name, const std::string& address) = 0;
    virtual void recievedMessage(const std::string& name, const std::string& address,
                                 const std::string& message) = 0;

  protected:
    ~RadioListener() = default;  // never deleted through this interface
};

}  // namespace radio
