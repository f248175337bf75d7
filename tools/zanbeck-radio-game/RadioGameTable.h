// The screen's part of one player in the radio game: the scripted table,
// picking the left card and betting by a fixed pattern (an all-in among
// them, so games end in a few matches), with every text that reaches its
// controller written down.
#pragma once

#include <string>
#include <vector>

#include "ScriptedTable.h"
#include "remote/ZBRemoteObserver.h"

class RadioGameTable : public zbsim::ScriptedTable {
  public:
    // Seconds the script thinks before each of its moves.
    static constexpr float kThinkTime = 0.3f;

    // A table playing through remote, which it retains; auto-released.
    static RadioGameTable* create(ZBRemote* remote);
    ~RadioGameTable() override;

    // Every text the controller was given, in order.
    const std::vector<std::string>& getReceived() const { return relay.received; }
    bool isDisconnected() const { return disconnected; }
    int getMatches() const { return results; }
    int getWinUser() const { return controller ? controller->getWinUser() : -1; }

  private:
    // Stands between the connection and the controller to write texts down.
    struct Relay : ZBRemoteObserver {
        void onReceiveFromRemote(std::string message) override;
        ZBGameController* controller = nullptr;
        std::vector<std::string> received;
    };

    RadioGameTable() = default;
    void startController() override;

    Relay relay;
};
