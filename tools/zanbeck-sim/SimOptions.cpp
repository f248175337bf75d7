#include "SimOptions.h"

#include <cerrno>
#include <cstdlib>

namespace zbsim {

namespace {
struct Named {
    Strategy strategy;
    const char* name;
};
constexpr Named kStrategies[] = {{Strategy::kBasic, "basic"},
                                 {Strategy::kNormal, "normal"},
                                 {Strategy::kExpert, "expert"},
                                 {Strategy::kChallenger, "challenger"}};

// Accepts a whole decimal number within the inclusive range and leaves out untouched otherwise.
// For example "12x" fails because parsing stops at the x, and 0 fails for a minimum of 1.
bool parseNumber(const std::string& text, long minimum, long maximum, long& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    // strtol sets errno on overflow but does not clear it on success, so an old error would reject
    // a good number.
    errno = 0;
    const long value = std::strtol(text.c_str(), &end, 10);
    if (errno || *end || value < minimum || value > maximum) return false;
    out = value;
    return true;
}

// Starts from fresh options, so values parsed before the error are dropped.
SimOptions failure(std::string error) {
    SimOptions options;
    options.action = SimOptions::Action::kError;
    options.error = std::move(error);
    return options;
}
}  // namespace

const char* nameOf(Strategy strategy) {
    for (const Named& n : kStrategies)
        if (n.strategy == strategy) return n.name;
    return "";
}

bool strategyNamed(const std::string& name, Strategy& strategy) {
    for (const Named& n : kStrategies) {
        if (name == n.name) {
            strategy = n.strategy;
            return true;
        }
    }
    return false;
}

SimOptions SimOptions::parse(const std::vector<std::string>& args) {
    SimOptions options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help" || arg == "-h") {
            options.action = Action::kHelp;
            return options;
        }
        // Checked before a value is taken, so an unknown option is reported by its own name.
        if (arg != "--games" && arg != "--seed" && arg != "--player" && arg != "--opponent")
            return failure("unknown option '" + arg + "'");
        // The next argument is taken whatever it looks like: "--games --help" fails with "--help"
        // as the bad value. At the end of the list the value is empty, which both parsers reject.
        const std::string value = i + 1 < args.size() ? args[++i] : std::string();
        bool ok = false;
        if (arg == "--games") {
            ok = parseNumber(value, 1, kMaxGames, options.games);
        } else if (arg == "--seed") {
            ok = parseNumber(value, 0, 0x7fffffffL, options.seed);
        } else {
            ok = strategyNamed(value, arg == "--player" ? options.player : options.opponent);
        }
        if (!ok) return failure("bad value for " + arg + ": '" + value + "'");
    }
    return options;
}

const char* SimOptions::usage() {
    return "usage: zanbeck-sim [--games N] [--seed N] [--player S] [--opponent S] [--help]\n"
           "Plays N complete games headless between two computer strategies, seats\n"
           "alternating, and prints games per second, each side's win rate with a\n"
           "95 % confidence interval, matches per game and how the games ended.\n"
           "Strategies: basic (a coin toss), normal (the game's computer opponent),\n"
           "expert (plays a solved table, exploits only what it can afford),\n"
           "challenger (learns its opponent across games and plays the best reply).\n"
           "  --games N     games to play (default 1000)\n"
           "  --seed N      seed of the random generator (default 1)\n"
           "  --player S    side A's strategy (default normal)\n"
           "  --opponent S  side B's strategy (default basic)\n";
}

std::string SimOptions::sideName(int side) const {
    const std::string name = nameOf(side == 0 ? player : opponent);
    // Two different strategies tell the sides apart already; the suffix is needed only for equal
    // ones, as in "normal (A)".
    if (player != opponent) return name;
    return name + (side == 0 ? " (A)" : " (B)");
}

}  // namespace zbsim
