/*
 * Adds up game results by side rather than by seat, then prints rates and confidence intervals
 * from the totals. Unfinished games stay in the totals, so they lower both win rates.
 */
#include "SimStats.h"

#include <algorithm>
#include <cmath>

namespace zbsim {

namespace {
constexpr double kZ95 = 1.959963984540054;  // two-sided 95 % quantile of the normal law

// Indexed by GameEnd, so the order must follow that enum.
const char* const kEndNames[SimStats::kEnds] = {"showdown", "fold", "fold holding an ace",
                                                "fold holding a joker", "unfinished"};

double percent(double share) {
    return 100.0 * share;
}
}  // namespace

// For 50 of 100 the interval is about 0.404 to 0.596; for 0 of 10 it is 0 to about 0.278. A total
// of zero gives all zeros instead of a division by zero.
Share Share::of(long count, long total) {
    Share s;
    if (total <= 0) return s;
    const double n = double(total);
    const double p = double(count) / n;
    const double z2 = kZ95 * kZ95;
    const double centre = (p + z2 / (2 * n)) / (1 + z2 / n);
    const double half = kZ95 * std::sqrt(p * (1 - p) / n + z2 / (4 * n * n)) / (1 + z2 / n);
    s.value = p;
    // Rounding could push a bound slightly outside the range of a share.
    s.low = std::max(0.0, centre - half);
    s.high = std::min(1.0, centre + half);
    return s;
}

void SimStats::add(const GameResult& result, int sideAUser) {
    ++games;
    matches += result.matches;
    ++ends[static_cast<int>(result.end)];
    // With side A as user 1, a win by user 0 goes to side B; a winner of -1 counts for neither.
    if (result.winner == sideAUser) {
        ++wins[0];
    } else if (result.winner >= 0) {
        ++wins[1];
    }
}

void SimStats::print(std::FILE* out, double wallSeconds) const {
    std::fprintf(out, "games played      %ld\n", games);
    std::fprintf(out, "games per second  %.1f\n",
                 wallSeconds > 0 ? double(games) / wallSeconds : 0.0);
    for (int side = 0; side < kSides; ++side) {
        const Share s = Share::of(wins[side], games);
        std::fprintf(out, "%-17s %ld wins, %.2f %% (95 %% CI %.2f %% to %.2f %%)\n",
                     names[side].c_str(), wins[side], percent(s.value), percent(s.low),
                     percent(s.high));
    }
    std::fprintf(out, "matches per game  %.2f\n", getMatchesPerGame());
    std::fprintf(out, "how games ended (the last match):\n");
    for (int end = 0; end < kEnds; ++end) {
        std::fprintf(out, "  %-22s %7ld  %6.2f %%\n", kEndNames[end], ends[end],
                     games ? percent(double(ends[end]) / double(games)) : 0.0);
    }
}

}  // namespace zbsim
