// The screen's part of one player in the radio game, scripted: owns the
// player's controller as the play layer does, picks a card, asks for every
// deal, and bets by a fixed pattern (an all-in among them, so games end in
// a few matches). Every text that reaches the controller is written down.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Node.h"
#include "player/ZBGameController.h"
#include "player/ZBGameControllerDeleagete.h"
#include "remote/ZBRemoteObserver.h"

class ZBRemote;

class RadioGameTable : public engine::Node, public ZBGameControllerDeleagete {
  public:
    // Seconds the script thinks before each of its moves.
    static constexpr float kThinkTime = 0.3f;

    // A table playing through remote, which it retains; auto-released.
    static RadioGameTable* create(ZBRemote* remote);
    ~RadioGameTable() override;

    // Entering the stage makes the controller and joins the game.
    void onEnter() override;

    void showChooseFirst(int joker) override;
    void showPlayerName(std::string myName, std::string opponentName) override;
    void showChooseResult(int userIndex, int selectedIndex) override;
    void showDrawCard(ZBGameInfo info) override;
    void showMatchResult(ZBGameInfo info, int winUser, bool aceFold, int foldUser) override;
    void showTurn(ZBGameInfo info, int betPlayer, int betCoin) override;
    void showDisconnect() override;

    // Every text the controller was given, in order.
    const std::vector<std::string>& getReceived() const { return relay.received; }
    bool isFinished() const;
    bool isDisconnected() const { return disconnected; }
    int getMatches() const { return matches; }
    int getWinUser() const;

  private:
    // Stands between the connection and the controller to write texts down.
    struct Relay : ZBRemoteObserver {
        void onReceiveFromRemote(std::string message) override;
        ZBGameController* controller = nullptr;
        std::vector<std::string> received;
    };

    RadioGameTable() = default;
    void decide();

    ZBRemote* remote = nullptr;
    std::unique_ptr<ZBGameController> controller;
    Relay relay;
    int moves = 0;
    int matches = 0;
    bool disconnected = false;
};
