// Tallies of a run of headless games between two sides, and the report the
// simulator prints.
#pragma once

#include <cstdio>
#include <string>

#include "SimGame.h"

namespace zbsim {

// A share with its 95 % confidence interval (Wilson score interval, which
// stays inside [0, 1] even for shares near 0 or 1).
struct Share {
    double value = 0, low = 0, high = 0;
    static Share of(long count, long total);
};

class SimStats {
  public:
    static constexpr int kSides = 2;
    static constexpr int kEnds = static_cast<int>(GameEnd::kUnfinished) + 1;

    SimStats(std::string sideA, std::string sideB) : names{std::move(sideA), std::move(sideB)} {}

    // A game in which side A played as user sideAUser.
    void add(const GameResult& result, int sideAUser);

    double getMatchesPerGame() const { return games ? double(matches) / double(games) : 0; }

    // Games played, games per second of wallSeconds, each side's win rate
    // with its interval, matches per game and how the games ended.
    void print(std::FILE* out, double wallSeconds) const;

  private:
    std::string names[kSides];
    long games = 0;
    long wins[kSides] = {0, 0};
    long matches = 0;
    long ends[kEnds] = {};
};

}  // namespace zbsim
