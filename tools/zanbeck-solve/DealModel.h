// How the signals of the two players of a match are dealt in real games.
// A match may come at any of the 27 places of a stack, and by then the
// table has shown every card of the matches before; so a deal is drawn as:
// a place, the cards still unseen there (a random share of the deck), and
// the two cards from those. Each player's signal is the rank it sees and the
// showdown chance its count gives its own card (ZBStrategyTable). The
// bucket thresholds are the thirds of that chance for each rank seen.
#pragma once

#include <cstdint>
#include <vector>

#include "player/ZBStrategyTable.h"

namespace zbsolve {

class DealModel {
  public:
    // Draws deals from a generator of its own seeded with seed, into table:
    // its thresholds, then the counts of each pair of signals.
    static void fill(ZBStrategyTable& table, long deals, uint64_t seed);
    // The dealt counts of table as chances summing to 1.
    static std::vector<double> chances(const ZBStrategyTable& table);
};

}  // namespace zbsolve
