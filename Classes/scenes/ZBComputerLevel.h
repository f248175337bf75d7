// The computer opponent's level in a game against the computer on this
// device: normal, the game's own opponent, or expert. A platform that lets
// the player choose lends the title a store that keeps the choice (the
// desktop keeps it in its state folder); without one every game is against
// normal and the title offers no choice.
#pragma once

#include <string>

class ZBAIBasic;
class ZBOpponentMemory;

class ZBComputerLevel {
  public:
    enum class Level { Normal, Expert };

    // Where the choice is kept between games.
    class Store {
      public:
        virtual ~Store() = default;
        virtual Level load() = 0;
        // Keeps the choice; a store reports its own failures.
        virtual void save(Level level) = 0;
    };

    ZBComputerLevel() = delete;

    // The level's word on the command line, in files and in the statistics:
    // "normal" or "expert".
    static const char* nameOf(Level level);
    // False, leaving out unchanged, for any other word.
    static bool fromName(const std::string& name, Level* out);

    // The level of the next game: the store's, or normal without one (null).
    static Level current(Store* store);
    // Chooses the level after the store's (after expert, normal again) and
    // keeps it there; returns it. Without a store it stays normal.
    static Level next(Store* store);
    // A computer player of the level, auto-released, keeping what it learns
    // of its opponents in memory (not owned; null for nowhere).
    static ZBAIBasic* createPlayer(Level level, ZBOpponentMemory* memory = nullptr);
};
