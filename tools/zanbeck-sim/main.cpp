// zanbeck-sim: plays complete headless games between two computer players
// (the card-counting strategy against itself or against the coin toss) and
// reports how each side fared.
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "SimGame.h"
#include "SimStats.h"

namespace {
constexpr long kDefaultGames = 1000;
constexpr long kDefaultSeed = 1;
constexpr long kMaxGames = 1000000000;
constexpr long kProgressFrom = 1000;       // games; shorter runs print no progress
constexpr double kProgressInterval = 0.2;  // seconds between progress updates on a terminal

const char* const kUsage =
    "usage: zanbeck-sim [--games N] [--seed N] [--opponent normal|basic] [--help]\n"
    "Plays N complete games headless: the normal strategy (side A) against the\n"
    "normal or the basic strategy (side B), seats alternating, and prints games\n"
    "per second, each side's win rate with a 95 % confidence interval, matches\n"
    "per game and how the games ended.\n"
    "  --games N     games to play (default 1000)\n"
    "  --seed N      seed of the random generator (default 1)\n"
    "  --opponent S  side B's strategy: basic (default) or normal\n";

struct Options {
    long games = kDefaultGames;
    long seed = kDefaultSeed;
    zbsim::Strategy opponent = zbsim::Strategy::kBasic;
};

bool parseNumber(const char* text, long minimum, long maximum, long& out) {
    if (!text || !*text) return false;
    char* end = nullptr;
    errno = 0;
    const long value = std::strtol(text, &end, 10);
    if (errno || *end || value < minimum || value > maximum) return false;
    out = value;
    return true;
}

// 0 to run, 1 after --help, 2 on a bad command line.
int parseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; i += 2) {
        const std::string arg = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        if (arg == "--help" || arg == "-h") {
            std::fputs(kUsage, stdout);
            return 1;
        }
        bool ok = false;
        if (arg == "--games") {
            ok = parseNumber(value, 1, kMaxGames, options.games);
        } else if (arg == "--seed") {
            ok = parseNumber(value, 0, 0x7fffffffL, options.seed);
        } else if (arg == "--opponent") {
            ok = value && (!std::strcmp(value, "basic") || !std::strcmp(value, "normal"));
            if (ok)
                options.opponent = std::strcmp(value, "normal") ? zbsim::Strategy::kBasic
                                                                : zbsim::Strategy::kNormal;
        } else {
            std::fprintf(stderr, "zanbeck-sim: unknown option '%s'\n%s", arg.c_str(), kUsage);
            return 2;
        }
        if (!ok) {
            std::fprintf(stderr, "zanbeck-sim: bad value for %s: '%s'\n%s", arg.c_str(),
                         value ? value : "", kUsage);
            return 2;
        }
    }
    return 0;
}

// Shows how far a long run has come: one line redrawn in place on a terminal,
// a line per tenth otherwise.
class Progress {
  public:
    explicit Progress(long total) : total(total), terminal(isatty(STDERR_FILENO)) {}
    void update(long done, double wallSeconds) {
        if (total < kProgressFrom) return;
        if (terminal) {
            if (done < total && wallSeconds - lastShown < kProgressInterval) return;
            lastShown = wallSeconds;
            std::fprintf(stderr, "\rplayed %ld / %ld games (%.0f %%)", done, total,
                         100.0 * double(done) / double(total));
            if (done == total) std::fputc('\n', stderr);
        } else if (done * 10 / total != (done - 1) * 10 / total) {
            std::fprintf(stderr, "played %ld / %ld games\n", done, total);
        }
    }

  private:
    long total;
    bool terminal;
    double lastShown = -1;
};
}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (const int status = parseOptions(argc, argv, options)) return status == 1 ? 0 : status;

    const bool mirror = options.opponent == zbsim::Strategy::kNormal;
    zbsim::SimStats stats(mirror ? "normal (A)" : "normal", mirror ? "normal (B)" : "basic");
    srand48(options.seed);
    std::printf("seed %ld, normal against %s\n", options.seed, mirror ? "normal" : "basic");

    Progress progress(options.games);
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    auto elapsed = [&] { return std::chrono::duration<double>(Clock::now() - start).count(); };
    for (long game = 0; game < options.games; ++game) {
        // Side A sits as user 0 in even games and as user 1 in odd ones.
        const int sideAUser = static_cast<int>(game % 2);
        const zbsim::Strategy seats[2] = {
            sideAUser == 0 ? zbsim::Strategy::kNormal : options.opponent,
            sideAUser == 0 ? options.opponent : zbsim::Strategy::kNormal};
        stats.add(zbsim::SimGame::play(seats[0], seats[1]), sideAUser);
        progress.update(game + 1, elapsed());
    }
    stats.print(stdout, elapsed());
    return 0;
}
