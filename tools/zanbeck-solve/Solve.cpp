#include "Solve.h"

#include <algorithm>
#include <atomic>
#include <thread>

#include "DealModel.h"
#include "MatchGame.h"

namespace zbsolve {

namespace {
// Runs work(i) for i below count on at most jobs threads.
template <typename Work>
void parallelFor(int count, int jobs, Work work) {
    std::atomic<int> next{0};
    auto run = [&] {
        for (int i = next++; i < count; i = next++) work(i);
    };
    std::vector<std::thread> threads;
    const int n = std::clamp(jobs, 1, SolveOptions::kMaxJobs);
    for (int t = 1; t < n; ++t) threads.emplace_back(run);
    run();
    for (std::thread& t : threads) t.join();
}
}  // namespace

std::vector<ZBStrategyTable::Config> tableConfigs() {
    // A pot of 2 is the antes; 6 and 14 stand for carried pots.
    constexpr int kPots[] = {2, 6, 14};
    constexpr int kRooms[] = {0, 1, 2, 3, 4, 6, 8, 11, 15, 20, 27, 35, 42, 49};
    std::vector<ZBStrategyTable::Config> out;
    for (int pot : kPots)
        for (int room : kRooms) out.push_back({pot, room});
    return out;
}

ZBStrategyTable solveTable(const SolveOptions& options) {
    ZBStrategyTable table;
    DealModel::fill(table, options.deals, options.seed);
    const std::vector<double> dealt = DealModel::chances(table);
    const std::vector<ZBStrategyTable::Config> configs = tableConfigs();
    std::vector<std::vector<uint8_t>> weights(configs.size());
    std::vector<std::vector<int16_t>> values(configs.size());
    // The biggest trees first, so that the threads end together.
    std::vector<int> order(configs.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = int(i);
    std::sort(order.begin(), order.end(),
              [&](int a, int b) { return configs[size_t(a)].room > configs[size_t(b)].room; });
    parallelFor(int(configs.size()), options.jobs, [&](int i) {
        const int c = order[size_t(i)];
        MatchGame game(configs[size_t(c)], dealt);
        game.solve(options.iterations);
        weights[size_t(c)] = game.weights();
        // The values of the moves as the table will play them: rounded.
        ZBStrategyTable rounded;
        rounded.addConfig(configs[size_t(c)], weights[size_t(c)], {});
        values[size_t(c)] = game.moveValues(MatchGame::fromTable(rounded, 0));
    });
    for (size_t c = 0; c < configs.size(); ++c) table.addConfig(configs[c], weights[c], values[c]);
    return table;
}

std::vector<Exploitability> exploitability(const ZBStrategyTable& table, int jobs) {
    const std::vector<double> dealt = DealModel::chances(table);
    std::vector<Exploitability> out(size_t(table.configCount()));
    parallelFor(table.configCount(), jobs, [&](int c) {
        const MatchGame game(table.config(c), dealt);
        const MatchGame::Strategy strategy = MatchGame::fromTable(table, c);
        Exploitability& e = out[size_t(c)];
        e.config = table.config(c);
        e.firstSeat = game.bestResponse(0, strategy);
        e.secondSeat = game.bestResponse(1, strategy);
        e.selfPlay = game.value(strategy);
    });
    return out;
}

}  // namespace zbsolve
