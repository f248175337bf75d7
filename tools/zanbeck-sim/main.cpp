// zanbeck-sim: plays complete headless games between two computer players
// (any two of the coin toss, the card-counting strategy and the expert) and
// reports how each side fared.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "SimGame.h"
#include "SimMemory.h"
#include "SimOptions.h"
#include "SimStats.h"

namespace {
constexpr long kProgressFrom = 1000;       // games; shorter runs print no progress
constexpr double kProgressInterval = 0.2;  // seconds between progress updates on a terminal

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
    const zbsim::SimOptions options =
        zbsim::SimOptions::parse(std::vector<std::string>(argv + 1, argv + argc));
    if (options.action == zbsim::SimOptions::Action::kHelp) {
        std::fputs(zbsim::SimOptions::usage(), stdout);
        return 0;
    }
    if (options.action == zbsim::SimOptions::Action::kError) {
        std::fprintf(stderr, "zanbeck-sim: %s\n%s", options.error.c_str(),
                     zbsim::SimOptions::usage());
        return 2;
    }

    zbsim::SimStats stats(options.sideName(0), options.sideName(1));
    srand48(options.seed);
    std::printf("seed %ld, %s against %s\n", options.seed, zbsim::nameOf(options.player),
                zbsim::nameOf(options.opponent));

    // The experts remember their opponents from game to game.
    zbsim::SimMemory memory;
    Progress progress(options.games);
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    auto elapsed = [&] { return std::chrono::duration<double>(Clock::now() - start).count(); };
    for (long game = 0; game < options.games; ++game) {
        // Side A sits as user 0 in even games and as user 1 in odd ones.
        const int sideAUser = static_cast<int>(game % 2);
        const zbsim::Strategy seats[2] = {sideAUser == 0 ? options.player : options.opponent,
                                          sideAUser == 0 ? options.opponent : options.player};
        stats.add(zbsim::SimGame::play(seats[0], seats[1], zbsim::Clock::kJump, {}, &memory),
                  sideAUser);
        progress.update(game + 1, elapsed());
    }
    stats.print(stdout, elapsed());
    return 0;
}
