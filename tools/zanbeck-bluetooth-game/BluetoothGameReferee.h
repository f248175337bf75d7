// Plays one Bluetooth game between two copies of the game on this computer
// and judges it: `zanbeck --autoplay --bluetooth host` and `... guest`, each
// with its own name file, on a discovery port reserved for this game alone,
// within a wall-clock limit. Both must exit 0 and print their result lines,
// the lines must tell the same game from the two sides, and the chips must
// add up to 100.
#pragma once

#include <ostream>
#include <string>
#include <vector>

class BluetoothGameReferee {
  public:
    struct Options {
        std::string zanbeck;  // the game's program
        // Seconds for the whole game: headless runs race through it, windows
        // show it at its own pace (a long game takes several minutes).
        static constexpr double kHeadlessLimit = 50, kWindowsLimit = 1200;
        double wallClockLimit = 0;           // 0: the limit above for the mode
        bool windows = false;                // in two windows instead of headless
        std::vector<std::string> extraArgs;  // given to both sides
        // A folder where each side records its game (host.jsonl,
        // guest.jsonl) and takes its pictures (host-S.png, guest-S.png) at
        // the game times in shots; empty for neither.
        std::string records;
        std::vector<std::string> shots;
    };

    // One side's result line, read.
    struct Result {
        bool playerWon = false;
        int playerChips = 0, opponentChips = 0;
    };

    // Reads "winner: player|opponent; chips: player N, opponent M"; false
    // for anything else.
    static bool readResult(const std::string& line, Result& result);
    // Whether the host's and the guest's lines tell the same game: one won,
    // the other lost, each side's chips the other's mirrored, 100 in all.
    static bool agree(const Result& host, const Result& guest);

    // Returns the exit status: 0 when the game was played and agreed.
    static int run(const Options& options, std::ostream& out);
};
