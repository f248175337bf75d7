// One complete headless game between two computer players: one server, two
// local connections and two players on a scene of their own, run on the
// engine's clock until the server announces the winner.
#pragma once

#include <functional>
#include <string>

#include "SimConnection.h"

class ZBOpponentMemory;

namespace zbsim {

enum class Strategy { kNormal, kBasic, kExpert, kChallenger };

// How the clock advances: straight to the next pending step, or in frames of
// 1/60 s as the screen would. Both give the same game.
enum class Clock { kJump, kFrames };

// How the last match of a game was decided.
enum class GameEnd { kShowdown, kFold, kAceFold, kJokerFold, kUnfinished };

struct GameResult {
    int winner = -1;  // user index of the winner; -1 when unfinished
    int matches = 0;  // matches decided
    GameEnd end = GameEnd::kUnfinished;
    double seconds = 0;  // game time played
};

class SimGame : private SimConnection::Referee {
  public:
    // Every text crossing either connection, with the user index of that
    // connection's player.
    using Listener = std::function<void(int userIndex, TextKind kind, const std::string& text)>;

    // A game stops unfinished after this much game time without a winner.
    static constexpr double kMaxGameSeconds = 1.0e6;  // seconds

    // Plays one game: user 0 plays first, user 1 second (user 0 joins first).
    // Needs the director to itself: no scene on stage before, none after.
    // The players that learn keep what they learnt in memory (not owned;
    // null for nowhere).
    static GameResult play(Strategy first, Strategy second, Clock clock = Clock::kJump,
                           Listener listener = {}, ZBOpponentMemory* memory = nullptr);

  private:
    SimGame(Listener listener, ZBOpponentMemory* memory)
        : listener(std::move(listener)), memory(memory) {}
    GameResult run(Strategy first, Strategy second, Clock clock);
    // The messages to user 0, who is sent every message to all: the game's
    // matches and its end are counted there once.
    void onMessage(const std::string& message) override;
    void finish(const std::string& finishMessage);

    Listener listener;
    ZBOpponentMemory* memory;
    GameResult result;
    bool finished = false;
    std::string lastMatchResult;
};

}  // namespace zbsim
