// A built-in player for the human's side of a game: against the computer,
// or between two devices as the host or the guest of a Bluetooth room. It
// plays through the screen only: after every frame it looks at the running
// scene's controls and, after a short pause as a person would take, taps
// one. It starts games from the title (through the lobby for a Bluetooth
// game: the host waits for a guest in its room and starts, the guest joins
// the first host it finds), picks a choose-first card, folds or bets an
// amount drawn from its own seeded generator (never the game's lrand48),
// notes the result from the table when the end window first shows, and
// presses the end window's button.
#pragma once

#include <optional>
#include <random>
#include <string>

#include "ScreenControls.h"

class ZBPlayLayer;

class AutoPlayer {
  public:
    // Which game it plays.
    enum class Game { Single, BluetoothHost, BluetoothGuest };

    // Pauses before a tap, in seconds of game time.
    static constexpr double kStartPause = 1.0;    // the title's single-game button
    static constexpr double kDecidePause = 1.0;   // a card, bet or fold
    static constexpr double kStepPause = 0.1;     // each step on the bet panel
    static constexpr double kConfirmPause = 0.5;  // the panel's OK
    static constexpr double kEndPause = 2.5;      // the end window's button
    static constexpr double kLobbyPause = 0.5;    // each button or row of the lobby
    // Chance of folding when it is the player's turn, and of calling (the
    // least bet) when betting; otherwise any amount up to the most allowed.
    static constexpr double kFoldChance = 0.1;
    static constexpr double kCallChance = 0.5;

    struct Result {
        bool playerWon;
        int playerChips, opponentChips;
    };

    // Plays `games` games, one after the other.
    explicit AutoPlayer(unsigned seed, Game game = Game::Single, int games = 1);

    // Looks at the screen and perhaps taps; call after every frame.
    void step(double gameTime);
    // Every game is over and the player is back on the title scene, or a
    // game ended without a result (then getResult() is empty).
    bool isDone() const { return done; }
    // Games over and back on the title so far.
    int getGamesPlayed() const { return gamesPlayed; }
    // The last game's, read from the table as the end window showed; empty
    // before.
    const std::optional<Result>& getResult() const { return result; }
    // One line: who won and the chips each side holds, from this side.
    std::string describeResult() const;
    // The result the table shows in its end window (won or lost), if it
    // shows one, and the line telling it (against the computer or not).
    static std::optional<Result> readResult(const ZBPlayLayer* table);
    static std::string describe(const std::optional<Result>& result, bool computer);
    // Nothing to do until something changes on the screen of its own accord
    // or a text arrives: no tap is planned.
    bool isWaiting() const { return !planned.has_value(); }

  private:
    using Control = ScreenControls::Control;
    // The control to press now, or none; draws the decisions it needs.
    std::optional<Control> decide();
    std::optional<Control> decideInLobby() const;
    static double pauseBefore(Control control);
    // Notes the result the first time the end window shows.
    void noteResult();

    std::mt19937 random;
    Game game;
    int games;
    int gamesPlayed = 0;
    bool started = false;
    bool onTable = false;  // the started game's table has been up
    bool done = false;
    std::optional<Result> result;
    // Decisions for the situation on screen, dropped when it passes.
    std::optional<Control> cardChoice;
    std::optional<Control> turnChoice;
    std::optional<int> betTarget;
    // The tap waiting for its pause to pass.
    std::optional<Control> planned;
    double plannedAt = 0;
};
