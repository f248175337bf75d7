// The computer opponent: a client of the server like the human player, with
// the same messages in and the same commands out. It picks, bets and asks
// for cards on a fixed thinking rhythm, and reads the table (and the cards
// it has not yet seen revealed) from its mirror of it. Its own betting
// strategy is a coin toss; ZBAINormal replaces it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/Ref.h"
#include "game/ZBGameInfo.h"
#include "game/ZBGameTypes.h"
#include "player/ZBServerMessage.h"
#include "player/ZBTableMirror.h"
#include "remote/ZBRemoteObserver.h"

class ZBOpponentMemory;
class ZBRemoteAI;

class ZBAIBasic : public engine::Node, public ZBRemoteObserver {
  public:
    // Thinking time before a pick, a bet or a card request, and the timer key
    // of the pick.
    static constexpr float kThinkDelay = 3.0f;  // seconds
    static constexpr const char* kChooseFirstKey = "ai_choose_first";
    // Betting decisions of calcBetAction.
    enum Decision : int { kDecisionFold = 0, kDecisionCall = 1, kDecisionRaise = 2 };

    // A new player, auto-released: named "CPU", no state, full card list.
    static ZBAIBasic* create();
    bool init() override;
    ~ZBAIBasic() override;

    // Takes the connection (retained until the player is destroyed), becomes
    // its observer and joins the game. Null only drops an earlier connection.
    void setRemote(ZBRemoteAI* remote);

    // The betting strategy: returns a Decision and, for a raise, writes the
    // chips into amount.
    virtual int calcBetAction(int& amount);
    // Entry point for every server message text; texts that are not objects
    // with an integer "server_code", and codes it does not act on, are
    // dropped.
    void onReceiveFromRemote(std::string message) override;

    // Runs fn once after delay seconds on this node; dropped with the node.
    void runAfter(float delay, std::function<void()> fn);

    // Where a player that learns its opponents keeps what it learnt from one
    // game to the next: not owned, and it must outlive the player; null for
    // nowhere (every game starts from nothing). The basic and normal players
    // learn nothing and ignore it.
    void setOpponentMemory(ZBOpponentMemory* memory) { opponentMemory = memory; }
    ZBOpponentMemory* getOpponentMemory() const { return opponentMemory; }

    // The same limits as the human player's, on this player's table.
    int getMinBetCoin() const { return mirror.getMinBetCoin(); }
    int getMaxBetCoin() const { return mirror.getMaxBetCoin(); }

    const ZBGameInfo& getGameInfo() const { return mirror.getGameInfo(); }
    int getMyIndex() const { return mirror.getMyIndex(); }
    ZBGameState getGameState() const { return gameState; }
    // The table as the messages so far show it.
    const ZBTableMirror& getMirror() const { return mirror; }
    // The cards of the running stack not yet seen: the table's count.
    const ZBCardCount& getCardCount() const { return mirror.getCardCount(); }
    // Those cards in order of their values. Both cards of every match are
    // shown, so the list runs empty exactly when the server's stack does
    // (after 27 matches): an empty list is the next stack, all 54 cards,
    // which the count takes on at the next deal.
    std::vector<int32_t> getCardStack() const;
    // How many cards of a rank (0 for the jokers, 1 for a two up to 13 for an
    // ace) are unseen, and whether a card is.
    int getCardStackCount(int rank) const { return getCardCount().unseen(rank); }
    bool isInCardStack(int card) const { return getCardCount().isUnseen(card); }

    // Takes a message as the table's mirror read it: the snapshot and the
    // seats, and the state when the message carries one.
    void setGameInfo(const ZBTableMirror::Update& message);
    // Every card unseen again: a new stack.
    void createCardStack();
    // Counts a card as seen; a card seen already, or no card, changes nothing.
    void removeCardFromCardStack(int card);

  protected:
    ZBAIBasic() = default;
    friend ZBAIBasic* engine::createAutoreleased<ZBAIBasic>();

    // Every server message of this game, as the mirror read it, before this
    // player acts on it: a strategy that learns from the table looks here,
    // while the table still shows what it was before the message.
    virtual void observeMessage(const ZBTableMirror::Update& message);

    // Steps of play.
    void aiChooseFirst();
    void aiRequestCard();
    void aiDrawCard(const ZBTableMirror::Update& message);
    void aiMatchResult(const ZBTableMirror::Update& message);
    void aiTurn(const ZBTableMirror::Update& message);
    void aiBetAction();

    ZBRemoteAI* remote = nullptr;
    std::string myName;
    ZBGameState gameState = kGameStateNone;

  private:
    ZBOpponentMemory* opponentMemory = nullptr;
    void send(std::string command);
    // Hands a parsed message to its step.
    void dispatch(const ZBServerMessage& message);

    // The match and the seats as the messages tell them, and the cards seen.
    // Its server is in this process: what it says is taken as it comes.
    ZBTableMirror mirror{0, ZBTableMirror::Source::kTrusted};
};
