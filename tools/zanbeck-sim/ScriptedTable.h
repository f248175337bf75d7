// The screen's part of one player, scripted, for headless games: owns the
// player's controller as the play layer does (made and joined when the table
// enters the stage), picks a choose-first card, asks for every deal after a
// pause, and on its turn makes the script's betting move. The headless game
// tests and the two-process radio game play with it.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/Node.h"
#include "player/ZBGameController.h"
#include "player/ZBGameControllerDeleagete.h"

class ZBRemote;

namespace zbsim {

class ScriptedTable : public engine::Node, public ZBGameControllerDeleagete {
  public:
    struct Script {
        float pickDelay;  // seconds from the choose-first offer to the pick
        float pause;      // seconds before every other move
        // The card position to pick, given the joker's.
        std::function<int(int joker)> pick;
        // One betting move on the player's turn; move counts them from 0.
        std::function<void(ZBGameController& controller, int move)> bet;
    };

    // A table playing through remote, which it retains; auto-released.
    static ScriptedTable* create(ZBRemote* remote, Script script);
    ~ScriptedTable() override;

    void onEnter() override;

    void showChooseFirst(int joker) override;
    void showPlayerName(std::string myName, std::string opponentName) override;
    void showChooseResult(int userIndex, int selectedIndex) override;
    void showDrawCard(ZBGameInfo info) override;
    void showTurn(ZBGameInfo info, int betPlayer, int betCoin) override;
    void showMatchResult(ZBGameInfo info, int winUser, bool aceFold, int foldUser) override;
    void showDisconnect() override;

    // Called with every snapshot the table is shown.
    enum class Shown { kDeal, kTurn, kResult };
    std::function<void(Shown what, const ZBGameInfo& info)> onSnapshot;

    // Null until the table has entered the stage.
    ZBGameController* getController() const { return controller.get(); }
    bool isFinished() const;

    // What the table was shown.
    std::string names;  // "mine/theirs"
    int offers = 0, chooseResults = 0, deals = 0, results = 0;
    int picker = -1;  // who the choose-first result names
    bool disconnected = false;
    ZBGameInfo last;  // the last match result

  protected:
    ScriptedTable() = default;
    // Retains remote and keeps the script; for create and subclasses.
    void setUp(ZBRemote* remote, Script script);
    // Makes the controller (which joins once this returns); a subclass may
    // then put itself between the connection and the controller.
    virtual void startController();

    ZBRemote* remote = nullptr;
    std::unique_ptr<ZBGameController> controller;

  private:
    void betLater();

    Script script;
    int moves = 0;
};

}  // namespace zbsim
