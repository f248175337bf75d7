// Where the games played on this device are recorded, text by text, so that
// they can be looked back at. The platform lends one to the title and its
// tables (the desktop keeps a file a game in its state folder); without one
// nothing is recorded and the statistics window lists no games.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "player/ZBGameControllerListener.h"

class ZBGameRecordStore {
  public:
    // One recorded game as the statistics window lists it, in the current
    // language's words where it has words.
    struct Entry {
        std::string date;      // when it began, "2026-12-31 06:30"
        std::string opponent;  // the computer's level or the other player's name
        std::string result;    // won, lost, or none
        std::string ending;    // how it ended
    };

    virtual ~ZBGameRecordStore() = default;
    // A game about to begin, as the table knows it.
    struct Game {
        std::string opponent;  // a ZBStatistics key, empty for none
        // The seats' names the table shows instead of the server's, where
        // it has them (a Bluetooth game's device names); empty for none.
        std::string myName, opponentName;
    };

    // A listener recording the new game; null when it is not recorded.
    virtual std::unique_ptr<ZBGameControllerListener> beginGame(const Game& game) = 0;
    // The last games, the latest first, at most max of them.
    virtual std::vector<Entry> listGames(size_t /*max*/) { return {}; }
    // Replays the game at that place of the list; false when it cannot (the
    // record is gone or damaged: the store says why).
    virtual bool replayGame(size_t /*index*/) { return false; }
};
