// Receives the Bluetooth events that the event hub hands out. Every text is
// UTF-8 and valid only during the call.
#pragma once

#include <string>

class BTObserver {
  public:
    // A host was found while searching.
    virtual void onDiscoverAvailableServer(const std::string& name, const std::string& address) = 0;
    // A host found earlier is no longer available.
    virtual void onDiscoverUnAvailableServer(const std::string& address) = 0;
    // This guest is connected to its host; the texts are not used.
    virtual void onConnectedToServer(const std::string& first, const std::string& second) = 0;
    // A guest connected to this host.
    virtual void onConnectedFromClient(const std::string& name, const std::string& address) = 0;
    virtual void onFailToConnectToServer(const std::string& address) = 0;
    // The connection to that peer ended.
    virtual void onDisconnected(const std::string& name, const std::string& address) = 0;
    // A text from the peer with that name and address.
    virtual void onRecievedMessage(const std::string& name, const std::string& address,
                                   const std::string& message) = 0;
    virtual void onError() = 0;

  protected:
    ~BTObserver() = default;  // observers are never deleted through this interface
};
