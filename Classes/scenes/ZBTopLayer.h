// The title screen, from which every game begins: the background, the title,
// the two game buttons, the rules window and the more-games link, with a
// burst of sparks over that link every 30 seconds; where the platform keeps
// them, the statistics and the computer's level.
#pragma once

#include "engine/Layer.h"
#include "scenes/ZBServices.h"

namespace engine {
class Ref;
class Scene;
}  // namespace engine
class VEKMenuItem;
class ZBGameRecordStore;
class ZBWindowLayer;

class ZBTopLayer : public engine::Layer {
  public:
    // Menu tags.
    static constexpr int kTagSingleGame = 0;
    static constexpr int kTagBluetoothGame = 1;
    static constexpr int kTagHelp = 2;
    static constexpr int kTagMoreGames = 3;
    // Shown only where the platform lent a statistics store.
    static constexpr int kTagStatistics = 4;
    // The computer's level, which a press switches; shown only where the
    // platform lent a level store (ZBComputerLevel).
    static constexpr int kTagLevel = 5;
    // The sound button (a ZBSoundButton child), where sounds are played.
    static constexpr int kTagSound = 6;
    // Tag (and z-order) of the sparks over the more-games button.
    static constexpr int kTagParticle = 999;
    static constexpr float kParticleEverySeconds = 30;

    // A new scene holding a new title layer; auto-released. The title, and
    // every game it starts, use the platform's services.
    static engine::Scene* createScene(const ZBServices& services = {});
    static ZBTopLayer* create(const ZBServices& services = {});
    bool init(const ZBServices& services);
    bool init() override;

    // Shows a new title scene: replaces the running scene, or starts the
    // engine with it. Main thread only.
    static void commandStart(const ZBServices& services = {});
    // Ends a game: a new title scene becomes the only scene in the stack
    // (a Bluetooth game's lobby and first title never return to the stage).
    static void returnToTitle(const ZBServices& services = {});

    const ZBServices& getServices() const { return services; }

    // Every menu item, by the sender's tag; other tags do nothing.
    void menuPressed(engine::Ref* sender);
    // A game against the computer on this device.
    void createAIGame();
    // The Bluetooth lobby over the title, for a game between two devices;
    // when its start exchange completes it builds this device's game.
    void createBluetoothGame();
    // The rules window over the title.
    void createHelp();
    // The player's statistics, in a window like the rules'.
    void createStatistics();
    // Switches the computer's level for the next game and shows it.
    void switchLevel();

  private:
    // The lobby's start callback: on a host the server, the host connection
    // with its guest's adapter and the play scene; on a guest the guest
    // connection and the play scene; pushed over the lobby.
    static void startBluetoothGame(const ZBServices& services);
    void addMenu();
    // The last recorded games, which a tap replays, under the statistics.
    static void addRecordedGames(ZBWindowLayer* window, ZBGameRecordStore* store);
    void showParticle();

    ZBServices services;
    VEKMenuItem* levelItem = nullptr;  // in the menu; null without a level store
};
