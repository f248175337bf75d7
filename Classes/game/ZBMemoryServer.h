// The authoritative game server: takes the players' command texts, answers
// each with a reply text, runs the whole game and pushes server message texts
// to the joined players. A node only so that the engine runs its delayed
// steps and the play scene owns it; pending steps die with the node.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Node.h"
#include "game/ZBGameInfo.h"
#include "game/ZBGameTypes.h"
#include "game/ZBJson.h"
#include "game/ZBMemoryServerReceiver.h"

class ZBMemoryServer : public engine::Node {
  public:
    // Seconds between the step that causes a delayed step and the step.
    static constexpr float kChooseFirstDelay = 0.2f;       // second join -> offer
    static constexpr float kChooseResultDelay = 0.2f;      // pick -> result
    static constexpr float kDealDelay = 0.2f;              // second request -> deal
    static constexpr float kBetDelay = 0.1f;               // bet or fold command -> applied
    static constexpr double kShowdownDelay = 2.0;          // levelling bet -> showdown,
    static constexpr double kShowdownDelayPerChip = 0.05;  // plus this per chip of it

    static constexpr int32_t kPairsPerStack = 27;
    static constexpr int32_t kShuffleSwaps = 100;

    // A new server in kGameStateNone with no first player, auto-released.
    static ZBMemoryServer* create();
    bool init() override;

    // The one entry point for commands. sender is the connection's receiver
    // (not retained); messages the command causes at once reach the receivers
    // before the reply is returned.
    std::string addCommand(std::string command, ZBMemoryServerReceiver* sender);

    // The error reply ("result_code" 0) echoing value.
    std::string error(const rapidjson::Value& value);

    // Message delivery: every joined user in index order, or one user.
    void sendAll(std::string message);
    void sendOne(int32_t userIndex, std::string message);
    // 1 for user 0, 0 for anyone else.
    int32_t getCounterpart(int32_t userIndex) const;
    // Runs fn once after delay seconds of this node's running time.
    void runAfter(float delay, std::function<void()> fn);

    ZBGameState getState() const { return state; }
    int32_t getFirstPlayer() const { return firstPlayer; }
    const ZBGameInfo& getGameInfo() const { return gameInfo; }
    // The receivers are not owned; each must outlive the server's use of it.
    const std::vector<ZBMemoryServerReceiver*>& getUsers() const { return users; }

  protected:
    // Where the running match stands; decides which commands and delayed
    // steps still apply, so a match is dealt once and settled once.
    enum class MatchPhase {
        kNone,           // no match set up: before the pick, after the finish
        kAwaitingDeal,   // set up; waiting for both players to ask for the deal
        kDealScheduled,  // both asked; the deal is on its way
        kBetting,        // dealt; bets and folds are taken
        kShowdown,       // bets level; the showdown is on its way
    };

    // Command handlers, called by addCommand with the parsed command after it
    // found its name; each checks its own "params" and the sender.
    std::string commandAddUser(const rapidjson::Value& command, ZBMemoryServerReceiver* sender);
    std::string commandChooseFirst(const rapidjson::Value& command, ZBMemoryServerReceiver* sender);
    std::string commandRequestCard(const rapidjson::Value& command, ZBMemoryServerReceiver* sender);
    std::string commandBetting(const rapidjson::Value& command, ZBMemoryServerReceiver* sender);

    void createCardStack();
    void initGameInfo();
    // 0 when user 0's card ranks higher, 1 when user 1's does, 2 on a draw.
    int32_t matchGame() const;
    void nextGameSetting();

    void sendMessageUserIndex(int32_t userIndex);
    void sendMessageChooseFirst();
    void sendMessageChooseResult(int32_t picker, int32_t selected, int32_t first);
    void sendMessageDrawCard();
    // Delayed steps of a bet command; each does nothing when its player's
    // turn has passed, betting is closed or (a bet) the amount is outside
    // the limits of the moment.
    void sendMessageBettingBet(int32_t userIndex, int32_t coin);
    void sendMessageBettingFold(int32_t userIndex);
    void sendMessageTurn(int32_t userIndex, int32_t coin);
    void sendMessageMatch();
    void sendMessageFinish(int32_t winner);

    ZBGameState state = kGameStateNone;
    int32_t joker = 0;
    int32_t firstPlayer = -1;
    int32_t pairIndex = 0;
    std::vector<ZBMemoryServerReceiver*> users;
    std::vector<int32_t> cardStack;
    ZBGameInfo gameInfo;
    bool cardRequested[2] = {false, false};
    MatchPhase matchPhase = MatchPhase::kNone;

  private:
    // Answers one parsed command.
    std::string intake(const rapidjson::Value& command, ZBMemoryServerReceiver* sender);
    // The user index whose connection is sender, checked against a claimed one.
    bool isSender(int32_t userIndex, const ZBMemoryServerReceiver* sender) const;
    // Deals pair pairIndex (the first player gets the even position), sets
    // the betting player and waits for both requests.
    void dealPair();
    // Pays the pot and the carried chips to the winner and empties both.
    void payPot(int32_t winner);
    // Sends the match result and moves on to the next match.
    void finishMatch(int32_t winner, int32_t folder);

    zbjson::Parser parser;  // reused by every command but a re-entrant one
};
