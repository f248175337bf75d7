// The authoritative game server: takes the players' command texts, answers
// each with a reply text, applies them to the table state, paces the table's
// steps and pushes server message texts to the joined players. A node only
// so that the engine runs its delayed steps and the play scene owns it;
// pending steps die with the node.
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
#include "game/ZBTable.h"

class ZBMemoryServer : public engine::Node {
  public:
    // Seconds between the step that causes a delayed step and the step.
    static constexpr float kChooseFirstDelay = 0.2f;       // second join -> offer
    static constexpr float kChooseResultDelay = 0.2f;      // pick -> result
    static constexpr float kDealDelay = 0.2f;              // second request -> deal
    static constexpr float kBetDelay = 0.1f;               // bet or fold command -> applied
    static constexpr double kShowdownDelay = 2.0;          // levelling bet -> showdown,
    static constexpr double kShowdownDelayPerChip = 0.05;  // plus this per chip of it

    static constexpr int32_t kPairsPerStack = ZBTable::kPairsPerStack;
    static constexpr int32_t kShuffleSwaps = ZBTable::kShuffleSwaps;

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

    ZBGameState getState() const { return table.state; }
    int32_t getFirstPlayer() const { return table.firstPlayer; }
    const ZBGameInfo& getGameInfo() const { return table.gameInfo; }
    // The game as it stands: the rules' own state.
    const ZBTable& getTable() const { return table; }
    // The receivers are not owned; each must outlive the server's use of it.
    const std::vector<ZBMemoryServerReceiver*>& getUsers() const { return users; }

  protected:
    // What one command text holds, read in one pass: its name and the
    // members of "params" the commands use, each set only when present
    // with the type the commands need. The first of repeated keys counts.
    struct Command {
        enum Params : uint8_t { kParamsMissing, kParamsNull, kParamsNotObject, kParamsObject };
        enum Field { kUserIndex, kSelected, kAction, kCoin, kFieldCount };
        bool isObject = false;  // the text is a JSON object
        bool hasName = false;   // it has a "command" member
        int name = -1;          // the index of a string "command" in COMMAND, else -1
        Params params = kParamsMissing;
        bool hasInt[kFieldCount] = {};
        int32_t ints[kFieldCount] = {};
        bool hasUserId = false;
        std::string userId;
        const std::string* text = nullptr;  // the command as it came, for an error reply

        bool has(Field field) const { return params == kParamsObject && hasInt[field]; }
        int32_t get(Field field) const { return ints[field]; }
    };

    // Command handlers, called by addCommand with the command it read after
    // it found the name; each checks its own "params" and the sender.
    std::string commandAddUser(const Command& command, ZBMemoryServerReceiver* sender);
    std::string commandChooseFirst(const Command& command, ZBMemoryServerReceiver* sender);
    std::string commandRequestCard(const Command& command, ZBMemoryServerReceiver* sender);
    std::string commandBetting(const Command& command, ZBMemoryServerReceiver* sender);

    // A new shuffled stack from the game's random source.
    void createCardStack();
    // Sets up the first match on the table (the pick of the choose-first
    // command does it with the first player it decides).
    void initGameInfo();
    // 0 when user 0's card ranks higher, 1 when user 1's does, 2 on a draw.
    int32_t matchGame() const;
    // After a match result has been sent: the next match, or the game's end.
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

    ZBTable table;
    std::vector<ZBMemoryServerReceiver*> users;

  private:
    // Reads text into command; false when it is not valid JSON.
    bool readCommand(const std::string& text, Command& command);
    // The error reply echoing the text as parsed (null when not valid).
    std::string errorOf(const std::string& text);
    // The user index whose connection is sender, checked against a claimed one.
    bool isSender(int32_t userIndex, const ZBMemoryServerReceiver* sender) const;
    // Sends the match result of a fold or showdown and moves on.
    void finishMatch(const ZBTable::Event& result);

    std::string scratch;    // the copy of a command that is read in place
    zbjson::Parser parser;  // makes the document an error reply echoes
};
