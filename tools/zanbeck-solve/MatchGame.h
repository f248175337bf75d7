// One match of the abstract game the expert's table is computed for: the
// tree of ZBMatchTree for one config, the chance of each pair of signals
// (ZBStrategyTable::dealt) and, at every end, the chips the first bettor
// wins or loses for each pair of ranks. On it: counterfactual regret
// minimisation (CFR+, alternating updates, linearly weighted average) and
// the exact best response to a fixed strategy, both over all signals at
// once.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "player/ZBMatchTree.h"
#include "player/ZBStrategyTable.h"

namespace zbsolve {

constexpr int kSignals = ZBStrategyTable::kSignals;
constexpr int kRanks = ZBStrategyTable::kRanks;
using Vector = std::array<double, kSignals>;

class MatchGame {
  public:
    // dealt: kSignals x kSignals chances (first bettor's signal major),
    // summing to 1. Kept by reference: it must outlive the game.
    MatchGame(const ZBStrategyTable::Config& config, const std::vector<double>& dealt);

    const ZBMatchTree& tree() const { return tree_; }

    // Runs iterations more of CFR+.
    void solve(int iterations);
    // The average strategy as table weights (ZBStrategyTable::addConfig's
    // layout); a signal that is never dealt where a node is reached plays
    // its moves alike.
    std::vector<uint8_t> weights() const;

    // A strategy for one seat: the probability of move m at node for signal.
    using Strategy = std::function<double(int node, int signal, int m)>;
    static Strategy fromTable(const ZBStrategyTable& table, int config);
    // What a best response in the given seat (0 the first bettor) wins in
    // chips, on average over the deals, against the other seat playing
    // strategy.
    double bestResponse(int seat, const Strategy& strategy) const;
    // The first bettor's chips when both seats play strategy.
    double value(const Strategy& strategy) const;
    // For every decision node, signal and move (addConfig's layout): what
    // the mover wins on average by that move when both seats then play
    // strategy, in 1/ZBStrategyTable::kValueScale chips.
    std::vector<int16_t> moveValues(const Strategy& strategy) const;

  private:
    Vector cfr(int node, int player, const Vector& mine, const Vector& theirs, double weight);
    Vector br(int node, int seat, const Vector& theirs, const Strategy& strategy) const;
    double evaluate(int node, const Vector& reach0, const Vector& reach1,
                    const Strategy& strategy) const;
    Vector endValue(int node, int player, const Vector& theirs) const;
    // What player's signals win below node when both play strategy, the
    // other reaching it with theirs (chance included).
    Vector expected(int node, int player, const Vector& theirs, const Strategy& strategy) const;
    void valuesBelow(int node, const Vector& reach0, const Vector& reach1, const Strategy& strategy,
                     std::vector<int16_t>& out) const;
    void currentStrategy(int node, int signal, double* out) const;

    ZBMatchTree tree_;
    const std::vector<double>& dealt_;
    int ante_, carried_;
    // Per node: where its block of regrets and averages begins.
    std::vector<int> offsets_;
    std::vector<double> regret_, average_;
    // Per end: the first bettor's chips for each pair (own rank, other's
    // own rank).
    std::vector<std::array<double, kRanks * kRanks>> payoff_;
    std::vector<int> payoffIndex_;
    int iteration_ = 0;
};

// Largest-remainder rounding of probabilities to weights summing to total.
std::vector<uint8_t> toWeights(const double* probabilities, int count, int total);

}  // namespace zbsolve
