// The lobby's part in the radio game, without a screen: a guest joins the
// first host it finds; the host sends the room list and asks to start; the
// start exchange of lobby codes then runs as on the phone, and each device
// calls its start callback when it completes.
#pragma once

#include <functional>
#include <string>

#include "bluetooth/BTObserver.h"

class RadioGameLobby final : public BTObserver {
  public:
    // Registers with the Bluetooth hub; startGame runs once, inside the hand-out
    // of the code that completes the exchange.
    explicit RadioGameLobby(std::function<void()> startGame);
    ~RadioGameLobby();
    RadioGameLobby(const RadioGameLobby&) = delete;
    RadioGameLobby& operator=(const RadioGameLobby&) = delete;

    bool hasStarted() const { return started; }

    void onDiscoverAvailableServer(const std::string& name, const std::string& address) override;
    void onDiscoverUnAvailableServer(const std::string& address) override;
    void onConnectedToServer(const std::string& first, const std::string& second) override;
    void onConnectedFromClient(const std::string& name, const std::string& address) override;
    void onFailToConnectToServer(const std::string& address) override;
    void onDisconnected(const std::string& name, const std::string& address) override;
    void onRecievedMessage(const std::string& name, const std::string& address,
                           const std::string& message) override;
    void onError() override;

  private:
    void start();

    std::function<void()> startGame;
    bool connecting = false;
    bool started = false;
};
