// The computer opponent: a client of the server like the human player, with
// the same messages in and the same commands out. It picks, bets and asks
// for cards on a fixed thinking rhythm and keeps the list of cards it has not
// yet seen revealed. Its own betting strategy is a coin toss; ZBAINormal
// replaces it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/Ref.h"
#include "game/ZBCardType.h"
#include "game/ZBGameInfo.h"
#include "game/ZBGameTypes.h"
#include "player/ZBServerMessage.h"
#include "remote/ZBRemoteObserver.h"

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

    // The same limits as the human player's, on this player's snapshot.
    int getMinBetCoin() const;
    int getMaxBetCoin() const;

    const ZBGameInfo& getGameInfo() const { return gameInfo; }
    int getMyIndex() const { return myIndex; }
    ZBGameState getGameState() const { return gameState; }
    // The card types not yet seen revealed since the list was last rebuilt.
    const std::vector<int32_t>& getCardStack() const { return cardStack; }
    // How many cards of a rank (0 for the jokers, 1 for a two up to 13 for an
    // ace) the list holds, and whether it holds a card.
    int getCardStackCount(int rank) const { return stackByRank[size_t(rank)]; }
    bool isInCardStack(int card) const {
        return card >= 0 && card < ZBCardRank::kDeckSize && inStack[size_t(card)];
    }

    // Copies the chips, bets, carried pot, betting player, action and stack
    // count present in a message, and the state; absent keys change nothing.
    void setGameInfo(const ZBServerMessage& message);
    // Refills the list with every card type, 0 to 53 in order.
    void createCardStack();
    // Removes the first entry equal to card, if any.
    void removeCardFromCardStack(int card);

  protected:
    ZBAIBasic() = default;
    friend ZBAIBasic* engine::createAutoreleased<ZBAIBasic>();

    // Every server message with an integer "server_code", before this
    // player acts on it: a strategy that learns from the table looks here,
    // while the snapshot still shows the table as it was before the message.
    virtual void observeMessage(int32_t code, const ZBServerMessage& message);

    // Steps of play.
    void aiChooseFirst();
    void aiRequestCard();
    void aiDrawCard(const ZBServerMessage& message);
    void aiMatchResult(const ZBServerMessage& message);
    void aiTurn(const ZBServerMessage& message);
    void aiBetAction();

    ZBRemoteAI* remote = nullptr;
    ZBGameInfo gameInfo;
    int32_t myIndex = 0;
    std::string myName;
    std::vector<int32_t> cardStack;
    // The list again, by card and counted by rank, for the strategies that
    // reckon with it at every decision.
    std::array<bool, ZBCardRank::kDeckSize> inStack{};
    std::array<int, ZBCardRank::kAceRank + 1> stackByRank{};
    ZBGameState gameState = kGameStateNone;

  private:
    void send(std::string command);
    // Hands a parsed message to its step.
    void dispatch(const ZBServerMessage& message);
};
