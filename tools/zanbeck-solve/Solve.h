// The whole computation of the expert's table, and its judgement: the deal
// model, then CFR+ for every config on up to four threads; and for a table,
// the exact best response's gain in chips per match against it, config by
// config.
#pragma once

#include <cstdint>
#include <vector>

#include "player/ZBStrategyTable.h"

namespace zbsolve {

struct SolveOptions {
    static constexpr int kMaxJobs = 4;
    long deals = 4000000;
    int iterations = 1500;
    int jobs = kMaxJobs;
    uint64_t seed = 26;
};

// The configs the table covers: the antes or a carried pot, by the room
// each player has.
std::vector<ZBStrategyTable::Config> tableConfigs();

ZBStrategyTable solveTable(const SolveOptions& options);

struct Exploitability {
    ZBStrategyTable::Config config;
    double firstSeat = 0, secondSeat = 0;  // the best response's chips in each seat
    double selfPlay = 0;                   // the first seat's chips, the table against itself
    // The best response's gain per match, seats alternating.
    double gain() const { return 0.5 * (firstSeat + secondSeat); }
};
std::vector<Exploitability> exploitability(const ZBStrategyTable& table, int jobs);

}  // namespace zbsolve
