#include "DealModel.h"

#include <algorithm>
#include <array>
#include <random>

#include "game/ZBCardType.h"
#include "player/ZBCardCount.h"

namespace zbsolve {

namespace {
constexpr int kPlaces = ZBCardRank::kDeckSize / 2;  // matches per stack

struct Deal {
    int seen[2];      // rank each player sees: the other's card
    float chance[2];  // each player's showdown chance from its count
};

// One deal at a random place of a random stack.
Deal draw(std::mt19937_64& random) {
    std::array<int32_t, ZBCardRank::kDeckSize> deck;
    for (int c = 0; c < ZBCardRank::kDeckSize; ++c) deck[size_t(c)] = c;
    const int place = int(random() % kPlaces);
    const int unseen = ZBCardRank::kDeckSize - 2 * place;
    // The first `unseen` cards of a partial shuffle are the cards not shown
    // yet; the first two of them are dealt.
    for (int i = 0; i < unseen; ++i) {
        const int j = i + int(random() % uint64_t(ZBCardRank::kDeckSize - i));
        std::swap(deck[size_t(i)], deck[size_t(j)]);
    }
    Deal d{};
    for (int p = 0; p < 2; ++p) {
        ZBCardCount count;
        for (int i = unseen; i < ZBCardRank::kDeckSize; ++i) count.see(deck[size_t(i)]);
        const int32_t other = deck[size_t(1 - p)];
        count.see(other);
        d.seen[p] = ZBCardRank::getCardNum(other);
        d.chance[p] = ZBStrategyTable::showdownChance(count, other);
    }
    return d;
}
}  // namespace

void DealModel::fill(ZBStrategyTable& table, long deals, uint64_t seed) {
    std::mt19937_64 random(seed);
    constexpr int kRanks = ZBStrategyTable::kRanks, kBuckets = ZBStrategyTable::kBuckets;
    // First the thresholds, from deals of their own.
    std::array<std::vector<float>, kRanks> chances;
    for (long i = 0; i < deals / 4; ++i) {
        const Deal d = draw(random);
        chances[size_t(d.seen[0])].push_back(d.chance[0]);
    }
    std::array<std::array<float, kBuckets - 1>, kRanks> thresholds{};
    for (int r = 0; r < kRanks; ++r) {
        std::vector<float>& c = chances[size_t(r)];
        std::sort(c.begin(), c.end());
        for (int i = 0; i < kBuckets - 1; ++i)
            thresholds[size_t(r)][size_t(i)] =
                c.empty() ? 1.0f : c[c.size() * size_t(i + 1) / kBuckets];
    }
    table.setThresholds(thresholds);
    std::vector<uint32_t> counts(size_t(ZBStrategyTable::kSignals * ZBStrategyTable::kSignals));
    for (long i = 0; i < deals; ++i) {
        const Deal d = draw(random);
        const int a = table.signalOf(d.seen[0], d.chance[0]);
        const int b = table.signalOf(d.seen[1], d.chance[1]);
        ++counts[size_t(a * ZBStrategyTable::kSignals + b)];
    }
    table.setDealt(counts);
}

std::vector<double> DealModel::chances(const ZBStrategyTable& table) {
    std::vector<double> out(size_t(ZBStrategyTable::kSignals * ZBStrategyTable::kSignals));
    const double total = double(table.dealtTotal());
    for (int a = 0; a < ZBStrategyTable::kSignals; ++a)
        for (int b = 0; b < ZBStrategyTable::kSignals; ++b)
            out[size_t(a * ZBStrategyTable::kSignals + b)] = table.dealt(a, b) / total;
    return out;
}

}  // namespace zbsolve
