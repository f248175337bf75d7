// The simulator's command line: how many games, the seed, and the strategy
// of each side.
#pragma once

#include <string>
#include <vector>

#include "SimGame.h"

namespace zbsim {

// The strategy's name on the command line and in the report: "basic",
// "normal" or "expert".
const char* nameOf(Strategy strategy);
// False, leaving strategy as it was, when name is none of them.
bool strategyNamed(const std::string& name, Strategy& strategy);

struct SimOptions {
    static constexpr long kDefaultGames = 1000;
    static constexpr long kDefaultSeed = 1;
    static constexpr long kMaxGames = 1000000000;

    enum class Action { kRun, kHelp, kError };

    // The arguments after the program name; --help wins over what follows
    // it, and the first bad argument makes an error.
    static SimOptions parse(const std::vector<std::string>& args);
    static const char* usage();

    // The names of the two sides in the report: the strategies' names, or
    // with " (A)" and " (B)" when both sides play the same one.
    std::string sideName(int side) const;

    Action action = Action::kRun;
    std::string error;  // what was wrong, for kError
    long games = kDefaultGames;
    long seed = kDefaultSeed;
    Strategy player = Strategy::kNormal;   // side A
    Strategy opponent = Strategy::kBasic;  // side B
};

}  // namespace zbsim
