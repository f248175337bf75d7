// The human player's side of a game: turns the server's messages into calls
// on the screen (ZBGameControllerDeleagete) and the player's actions into
// commands on the connection. Holds no rules of its own beyond the two bet
// limits; the server decides everything.
#pragma once

#include <cstdint>
#include <string>

#include "ZBServerMessage.h"

#include "game/ZBGameInfo.h"
#include "game/ZBGameTypes.h"
#include "remote/ZBRemoteObserver.h"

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
    // not follow from the match so far, is refused: it is reported to
    // ZBBrokenText, shown as a lost connection, and every text after it is
    // dropped. The choose-first offer and result are shown once each; after
    // the finish message only a lost link is told.
    void onReceiveFromRemote(std::string message) override;

    // --- what the screen asks ---------------------------------------------
    int getMyIndex() const { return myIndex; }
    bool isFirst() const { return myIndex == firstPlayer; }
    ZBGameState getGameState() const { return gameState; }
    int getWinUser() const { return winUser; }
    // The smallest and largest bet the player may make now.
    int getMinBetCoin() const;
    int getMaxBetCoin() const;
    const ZBGameInfo& getGameInfo() const { return gameInfo; }

    // Hears every text received and sent from now on; not owned, null for
    // none.
    void setListener(ZBGameControllerListener* listener) { this->listener = listener; }

  private:
    // One handler per server code. A key that is missing or not an integer
    // leaves its field unchanged; the handler carries on with the rest.
    void onReceiveChooseFirst(const ZBServerMessage& message);
    void onReceiveChooseResult(const ZBServerMessage& message);
    void onReceiveDrawCard(const ZBServerMessage& message);
    void onReceiveMatchResult(const ZBServerMessage& message);
    void onReceiveTurn(const ZBServerMessage& message);
    void onReceiveFinish(const ZBServerMessage& message);
    void onReceiveUserIndex(const ZBServerMessage& message);
    void onReceiveDisconnect(const ZBServerMessage& message);

    // Refuses the message being handled (see onReceiveFromRemote); false.
    bool refuse(const char* kind, const char* reason);
    // Sets state from the message's "state" when that is a known state;
    // refuses the message when it is not.
    bool readState(const ZBServerMessage& message, ZBGameState& state, const char* kind);

    void send(std::string command);
    // Hands a parsed message to its handler.
    void dispatch(const ZBServerMessage& message);

    ZBGameState gameState = kGameStateNone;
    ZBGameControllerDeleagete* delegate;
    ZBRemote* remote;
    ZBGameControllerListener* listener = nullptr;
    ZBGameInfo gameInfo;
    // Until the server's messages say otherwise: no seat, nobody first, no
    // winner (so isFirst() is false).
    int32_t myIndex = -1;
    std::string myName;
    int32_t opponentIndex = -1;
    std::string opponentName;
    int32_t firstPlayer = kNoUser;
    int32_t winUser = kNoUser;
    // The choose-first offer and its result have been shown; the finish
    // message has come; a message was refused.
    bool offered = false;
    bool chosen = false;
    bool finished = false;
    bool ended = false;
};
