// The desktop program's command line: what to run and how.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "scenes/ZBComputerLevel.h"

// How to run the game.
struct LaunchOptions {
    struct Screenshot {
        double seconds;  // game time
        std::string file;
    };

    std::string language;  // "ko", "en" or "ru"; empty for the platform's
    int windowWidth = 0;   // screen points; 0 for the default size
    int windowHeight = 0;
    bool fullscreen = false;
    bool headless = false;                // offscreen, fixed 1/60 s frames, as fast as it can
    std::vector<Screenshot> screenshots;  // in the order given
    std::optional<double> quitAfter;      // game seconds
    std::optional<long> seed;             // for lrand48, instead of the time
    bool autoplay = false;                // the built-in player plays one game
    int games = 1;                        // or this many, one after the other
    bool mute = false;                    // start with the sound off
    // The computer's level for this run; none for the one last chosen.
    std::optional<ZBComputerLevel::Level> opponent;
    // With autoplay: "host" or "guest" of a Bluetooth game; empty for a game
    // against the computer.
    std::string bluetooth;
    // The file this run records its game into, instead of the games folder
    // (runs nobody plays record only here); empty for the default.
    std::string record;
    // A record to play back instead of a game; empty for none.
    std::string replay;
};

struct CommandLine {
    enum class Action { Run, Help, Version, Error };

    // The arguments after the program name. --help and --version win over
    // what follows them; the first bad argument makes an Error.
    static CommandLine parse(const std::vector<std::string>& args);
    static std::string usage();

    Action action = Action::Run;
    LaunchOptions options;
    std::string error;  // what was wrong, for Error
};
