// One device of the two-process radio game: the desktop radio behind the
// Java bridge, the lobby's start exchange, and the game that the start
// builds (on the host: server, host connection and guest adapter; on the
// guest: a guest connection), each with a scripted player. Runs headless on
// the frame clock until its game is over, then writes its transcript.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>

class RadioGameSide {
  public:
    struct Options {
        bool host = false;
        uint16_t discoveryPort = 0;
        // Seconds of wall-clock time after which the side gives up.
        double wallClockLimit = 60;
    };

    // Plays one side and writes "text <json>" for every game text the
    // adapter sent (host) or the controller was given (guest), then one
    // "result <winner> <matches>" line. Returns the process exit status.
    static int run(const Options& options, std::ostream& out);
};
