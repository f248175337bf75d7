// The human player's side of a game: turns the server's messages into calls
// on the screen (ZBGameControllerDeleagete) and the player's actions into
// commands on the connection. Holds no rules of its own: the server decides
// everything, and what the table shows now is read from its mirror.
#pragma once

#include <cstdint>
#include <string>

#include "ZBServerMessage.h"
#include "ZBTableMirror.h"

#include "game/ZBGameInfo.h"
#include "game/ZBGameTypes.h"
#include "remote/ZBRemoteObserver.h"

class ZBBrokenTextSink;
class ZBGameControllerDeleagete;
class ZBGameControllerListener;
class ZBRemote;

class ZBGameController final : public ZBRemoteObserver {
  public:
    // Registers itself as the connection's observer; sends nothing. Neither
    // pointer is owned. The controller does not detach itself when destroyed:
    // the owner keeps the connection from delivering to it afterwards.
    ZBGameController(ZBGameControllerDeleagete* delegate, ZBRemote* remote);
    ZBGameController(const ZBGameController&) = delete;
    ZBGameController& operator=(const ZBGameController&) = delete;

    // --- commands (replies are not examined) ------------------------------
    // Joins the game under myName.
    void gameInit();
    // Picks the face-down choose-first card at position (0 or 1).
    void gameChooseFirst(int position);
    // Ready for the next match's cards.
    void gameRequestCard();
    // A bet of coin chips, or a fold (coin 0).
    void gameBetting(ZBBettingType type, int coin);

    // Entry point for every server message text; texts that are not objects
    // with an integer "server_code", and unknown codes, are dropped. A
    // message holding a number outside the game's range, or chips that do
    // not follow from the match so far, is refused: it is told to the
    // broken-text sink, shown as a lost connection, and every text after it is
    // dropped. The choose-first offer and result are shown once each; after
    // the finish message only a lost link is told.
    void onReceiveFromRemote(std::string message) override;

    // --- what the screen asks ---------------------------------------------
    int getMyIndex() const { return mirror.getMyIndex(); }
    bool isFirst() const { return mirror.getMyIndex() == mirror.getSeats().firstPlayer; }
    ZBGameState getGameState() const { return gameState; }
    int getWinUser() const { return mirror.getSeats().winUser; }
    // The smallest and largest bet the player may make now.
    int getMinBetCoin() const { return mirror.getMinBetCoin(); }
    int getMaxBetCoin() const { return mirror.getMaxBetCoin(); }
    const ZBGameInfo& getGameInfo() const { return mirror.getGameInfo(); }
    // The table as the messages so far show it: chips, bets, pot, the call
    // and the bet range of either side, how the last match ended.
    const ZBTableMirror& getMirror() const { return mirror; }

    // Hears every text received and sent from now on; not owned, null for
    // none.
    void setListener(ZBGameControllerListener* listener) { this->listener = listener; }
    // Hears of every refused text; not owned, null for none.
    void setBrokenTextSink(ZBBrokenTextSink* sink) { brokenTexts = sink; }

  private:
    // One handler per server code, each taking the message as the table's
    // mirror read it, fault-free and already applied. A key that is missing
    // or not an integer leaves its field unchanged.
    void onReceiveChooseFirst(const ZBTableMirror::Update& message);
    void onReceiveChooseResult(const ZBTableMirror::Update& message);
    void onReceiveDrawCard(const ZBTableMirror::Update& message);
    void onReceiveMatchResult(const ZBTableMirror::Update& message);
    void onReceiveTurn(const ZBTableMirror::Update& message);
    void onReceiveFinish(const ZBTableMirror::Update& message);
    void onReceiveUserIndex(const ZBTableMirror::Update& message);
    void onReceiveDisconnect(const ZBTableMirror::Update& message);

    // Refuses the message being handled (see onReceiveFromRemote).
    void refuse(const char* kind, const char* reason);

    void send(std::string command);
    // Hands a parsed message to its handler.
    void dispatch(const ZBServerMessage& message);

    ZBGameState gameState = kGameStateNone;
    ZBGameControllerDeleagete* delegate;
    ZBRemote* remote;
    ZBGameControllerListener* listener = nullptr;
    ZBBrokenTextSink* brokenTexts = nullptr;
    // The match, the seats and the opponent's name as the messages tell them.
    ZBTableMirror mirror;
    std::string myName;
    // The choose-first offer and its result have been shown; the finish
    // message has come; a message was refused.
    bool offered = false;
    bool chosen = false;
    bool finished = false;
    bool ended = false;
};
