// The table on which a whole game is played: the only layer of the play
// scene. It owns the player's controller, turns every server event the
// controller reports into staged pictures, movements and delays, turns the
// player's touches into the controller's commands, and paces the game: the
// next match is asked for only when the last one has left the table.
// Where everything lies is ZBTableLayout's, how it moves ZBMatchAnimations',
// what waits for what ZBPlayPacing's; the chips it shows are the table
// mirror's (ZBTableCounts), and the statistics hear of it through
// ZBTableStatistics.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Layer.h"
#include "game/ZBCardType.h"
#include "game/ZBGameInfo.h"
#include "player/ZBGameControllerDeleagete.h"
#include "scenes/ZBMatchAnimations.h"
#include "scenes/ZBPlayPacing.h"
#include "scenes/ZBServices.h"
#include "scenes/ZBSound.h"
#include "scenes/ZBTableCounts.h"
#include "scenes/ZBTableStatistics.h"
#include "scenes/ZBTableText.h"

namespace engine {
class Action;
class Label;
class Ref;
class Scene;
class Sprite;
}  // namespace engine

class VEKMenuItem;
class ZBBetLayer;
class ZBCard;
class ZBGameController;
class ZBGameControllerListener;
class ZBStatusLine;
class ZBRemote;

class ZBPlayLayer : public engine::Layer, public ZBGameControllerDeleagete {
  public:
    // Tags of the buttons (in the table's menu), of the two choose-first
    // cards and of the first of the 13 stack pictures (on the layer).
    static constexpr int kTagBetButton = 0;
    static constexpr int kTagFoldButton = 1;
    static constexpr int kTagHelpButton = 2;
    static constexpr int kTagChooseFirstLeft = 0;
    static constexpr int kTagChooseFirstRight = 1;
    static constexpr int kTagStackFirst = 4;
    // The sound button (a ZBSoundButton child), where sounds are played.
    static constexpr int kTagSoundButton = 997;

    // A new scene holding a new play layer for the connection; the layer
    // keeps one reference on the connection for as long as it lives.
    // opponent: the ZBStatistics key its matches and game are counted
    // under; empty for none. The table uses the platform's services, and
    // hands them on to the title it leads back to.
    static engine::Scene* createSceneWithRemote(ZBRemote* remote, const std::string& opponent = "",
                                                const ZBServices& services = {});
    // The layer with its layout, storing (and retaining) the connection. The
    // controller is made only when the layer enters the stage.
    static ZBPlayLayer* createWithRemote(ZBRemote* remote, const std::string& opponent = "",
                                         const ZBServices& services = {});
    // The layer with its layout and no connection, auto-released; null when
    // initialisation fails.
    static ZBPlayLayer* create(const ZBServices& services = {});
    bool init(const ZBServices& services);
    bool init() override;
    ~ZBPlayLayer() override;

    // Entering creates the controller and joins the game; leaving lets the
    // screen turn off and shows an advertisement.
    void onEnter() override;
    void onExit() override;
    // Whether the game is recorded through the record store the platform
    // lent (a replay is not); set before the layer enters the stage.
    void setRecorded(bool recorded) { this->recorded = recorded; }

    // Seconds from a confirmed bet of coins chips to its command: its
    // coins have flown by then.
    static float betCommandDelay(int coins) { return ZBPlayPacing::betCommandDelay(coins); }

    // --- controls ---------------------------------------------------------
    // The bet (tag 0), fold (1) and help (2) buttons; ignored entirely while
    // the bet panel shows.
    void menuPressed(engine::Ref* sender);
    void showBetLayer();
    void createHelp();
    // The player touched a choose-first card at position 0 or 1.
    void choseFirstFunc(ZBCard* picked, ZBCard* other, int position);

    // --- table ------------------------------------------------------------
    void showTable();
    void showCardStack(int count);
    // Just above the topmost stack picture shown for count cards.
    engine::Vec2 getCardStackPosition(int count) const;
    // Each shows delta coins more (fewer when negative; 0 refreshes) at its
    // place: a coin that has landed or left. The counts are the table
    // mirror's, less what is still on its way.
    void changeMyCoinLabel(int delta);
    void changeFriendCoinLabel(int delta);
    void changeMyBetCoinLabel(int delta);
    void changeFriendBetCoinLabel(int delta);
    void changeTotalBetCoinLabel(int delta);

    // --- what the controller reports ----------------------------------------
    void showChooseFirst(int joker) override;
    void showPlayerName(std::string myName, std::string opponentName) override;
    void showChooseResult(int userIndex, int selectedIndex) override;
    void showDrawCard(ZBGameInfo info) override;
    void showMatchResult(ZBGameInfo info, int winUser, bool aceFold, int foldUser) override;
    void showTurn(ZBGameInfo info, int betPlayer, int betCoin) override;
    void showDisconnect() override;

    // --- animations ------------------------------------------------------------
    // count coins from a pile to its bet, one every
    // ZBMatchAnimations::kCoinInterval seconds.
    void showMyBetCoinAnimation(int count);
    void showFriendBetCoinAnimation(int count);
    // One ante coin for each player.
    void showBaseBetAnimation();
    // Deals both cards, turns up the opponent's and opens the betting.
    void showDrawCardAnimation(ZBGameInfo info);
    // Both bets into the pot.
    void showBetCoinMergeAnimation();
    // The pot, and an ace-fold penalty, to the winner.
    void showCoinTakeAnimation(int winUser, bool aceFold);
    // Clears the table, then asks for the next match or ends the game.
    void showClearTableAnimation();
    void showFinish();

    // --- read-only views, for tools that watch or drive the table -----------
    // The counts as shown.
    int getMyCoin() const { return counts.get(ZBTableCounts::kMyPile); }
    int getFriendCoin() const { return counts.get(ZBTableCounts::kFriendPile); }
    int getMyBetCoin() const { return counts.get(ZBTableCounts::kMyBet); }
    int getFriendBetCoin() const { return counts.get(ZBTableCounts::kFriendBet); }
    int getTotalBetCoin() const { return counts.get(ZBTableCounts::kPot); }
    ZBRemote* getRemote() const { return remote; }
    const ZBServices& getServices() const { return services; }
    // The statistics key the game counts under; empty for none.
    const std::string& getOpponent() const { return statistics.getOpponent(); }
    // Names to show for the two seats instead of the players' names on the
    // wire, which are the same on both devices of a Bluetooth game; set
    // before the choose-first offer. Either empty keeps the wire's name.
    void setSeatNames(const std::string& mine, const std::string& theirs) {
        mySeatName = mine;
        friendSeatName = theirs;
    }
    // Null until the layer has entered the stage.
    ZBGameController* getController() const { return controller.get(); }
    ZBBetLayer* getBetLayer() const { return betLayer; }
    VEKMenuItem* getBetButton() const { return betButton; }
    VEKMenuItem* getFoldButton() const { return foldButton; }
    ZBCard* getMyCard() const { return myCard; }
    ZBCard* getFriendCard() const { return friendCard; }
    engine::Sprite* getMyWinMark() const { return myWinMark; }
    engine::Sprite* getFriendWinMark() const { return friendWinMark; }
    engine::Label* getMyStateLabel() const { return myStateLabel; }
    engine::Label* getFriendStateLabel() const { return friendStateLabel; }
    ZBStatusLine* getStatusLine() const { return statusLine; }

  private:
    friend ZBPlayLayer* engine::createAutoreleased<ZBPlayLayer, const ZBServices&>(
        const ZBServices&);
    ZBPlayLayer();

    // count coins from the player's (mine) or the opponent's pile to his bet.
    void flyToBet(bool mine, int count);
    void setButtonsVisible(bool visible);
    // The effect played where the platform lent its sounds.
    void play(ZBSoundEffect effect) const;
    // A card view of the type that sounds as the table does.
    ZBCard* createCard(ZBCardType type) const;
    // The choose-first card at position 0 or 1, or null.
    ZBCard* chooseFirstCard(int position) const;
    bool isMe(int userIndex) const;
    // The computer's time to pick, shown under the choose-first cards.
    void startChooseCountdown();
    void stopChooseCountdown();
    // Tells the counts what the table holds now: what the server's last
    // message has moved is then on its way.
    void tellCounts();
    // What the last match's fold cost the folder beyond his bet, as the
    // table settled it: the penalty coins of an ace fold.
    int penaltyCoins() const;
    // What the player must add to level the bets now, and what a bet of
    // amount would be.
    int myCall() const;
    ZBTableText::BetKind myBetKind(int amount) const;

    ZBRemote* remote = nullptr;  // retained
    ZBServices services;
    ZBTableStatistics statistics;
    std::string mySeatName, friendSeatName;
    std::unique_ptr<ZBGameController> controller;
    // Destroyed after the controller, which holds a plain pointer to it.
    std::unique_ptr<ZBGameControllerListener> record;
    bool recorded = true;
    ZBMatchAnimations animations;
    ZBPlayPacing pacing;
    ZBTableCounts counts;
    ZBCard* friendCard = nullptr;  // children of the layer, or null
    ZBCard* myCard = nullptr;
    engine::Label* myBetCoinLabel = nullptr;
    engine::Label* friendBetCoinLabel = nullptr;
    engine::Label* totalBetCoinLabel = nullptr;
    engine::Sprite* myBetCoinSprite = nullptr;
    engine::Sprite* friendBetCoinSprite = nullptr;
    engine::Sprite* totalBetCoinSprite = nullptr;
    engine::Label* myStateLabel = nullptr;
    engine::Label* friendStateLabel = nullptr;
    ZBBetLayer* betLayer = nullptr;
    VEKMenuItem* betButton = nullptr;
    VEKMenuItem* foldButton = nullptr;
    engine::Sprite* friendWinMark = nullptr;
    engine::Sprite* myWinMark = nullptr;
    bool newCardsPending = false;
    bool disconnectShown = false;
    // What the table says in words, and where the joker of the choose-first
    // cards lies.
    ZBStatusLine* statusLine = nullptr;  // child of the layer
    int jokerPosition = 0;
};
