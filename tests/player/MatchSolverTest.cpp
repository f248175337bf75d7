#include <gtest/gtest.h>

#include <vector>

#include "DealModel.h"
#include "MatchGame.h"
#include "player/ZBStrategyTable.h"

namespace {

using zbsolve::MatchGame;

struct Solved {
    double gain;  // the best response's, seats alternating
    double first, second, own;
};

Solved judge(const MatchGame& game, const ZBStrategyTable& table) {
    const MatchGame::Strategy strategy = MatchGame::fromTable(table, 0);
    return {0.5 * (game.bestResponse(0, strategy) + game.bestResponse(1, strategy)),
            game.bestResponse(0, strategy), game.bestResponse(1, strategy), game.value(strategy)};
}

TEST(MatchSolverTest, RegretMinimisationApproachesAnEquilibrium) {
    // The shipped table's deal counts stand for the deal model.
    const std::vector<double> dealt = zbsolve::DealModel::chances(ZBStrategyTable::shipped());
    for (const ZBStrategyTable::Config config :
         {ZBStrategyTable::Config{2, 1}, ZBStrategyTable::Config{2, 6},
          ZBStrategyTable::Config{6, 3}}) {
        MatchGame game(config, dealt);
        double gains[2] = {0, 0};
        for (int round = 0; round < 2; ++round) {
            game.solve(round == 0 ? 20 : 300);
            ZBStrategyTable table;
            table.addConfig(config, game.weights(), {});
            const Solved s = judge(game, table);
            gains[round] = s.gain;
            // A best response does at least as well as the table itself in
            // either seat; the game is zero-sum.
            EXPECT_GE(s.first, s.own - 1e-9) << config.room;
            EXPECT_GE(s.second, -s.own - 1e-9) << config.room;
        }
        EXPECT_LT(gains[1], gains[0]) << "more iterations, less to gain, room " << config.room;
        EXPECT_LT(gains[1], 0.02) << "room " << config.room;
    }
}

TEST(MatchSolverTest, MoveValuesAddUpToTheTablesValue) {
    const std::vector<double> dealt = zbsolve::DealModel::chances(ZBStrategyTable::shipped());
    const ZBStrategyTable::Config config{2, 8};
    MatchGame game(config, dealt);
    game.solve(100);
    ZBStrategyTable rounded;
    rounded.addConfig(config, game.weights(), {});
    const MatchGame::Strategy strategy = MatchGame::fromTable(rounded, 0);
    ZBStrategyTable table;
    table.addConfig(config, game.weights(), game.moveValues(strategy));
    // At the opening the first bettor's signals come by the deal: their mix
    // values, so weighted, are the table's value for it.
    double total = 0;
    for (int a = 0; a < ZBStrategyTable::kSignals; ++a) {
        double chance = 0;
        for (int b = 0; b < ZBStrategyTable::kSignals; ++b)
            chance += dealt[size_t(a * ZBStrategyTable::kSignals + b)];
        total += chance * table.mixValue(0, 0, a);
    }
    EXPECT_NEAR(total, game.value(strategy), 0.01);
}

}  // namespace
