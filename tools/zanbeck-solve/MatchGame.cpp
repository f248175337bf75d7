#include "MatchGame.h"

#include <algorithm>
#include <cmath>

#include "game/ZBCardType.h"
#include "game/ZBGameTypes.h"
#include "game/ZBTable.h"

namespace zbsolve {

namespace {

int rankOf(int signal) {
    return ZBStrategyTable::rankOf(signal);
}
}  // namespace

std::vector<uint8_t> toWeights(const double* probabilities, int count, int total) {
    std::vector<uint8_t> out(size_t(count), 0);
    double sum = 0;
    for (int m = 0; m < count; ++m) sum += std::max(probabilities[m], 0.0);
    std::vector<double> exact(static_cast<size_t>(count));
    int given = 0;
    for (int m = 0; m < count; ++m) {
        exact[size_t(m)] =
            sum > 0 ? std::max(probabilities[m], 0.0) / sum * total : double(total) / count;
        out[size_t(m)] = uint8_t(std::floor(exact[size_t(m)]));
        given += out[size_t(m)];
    }
    while (given < total) {
        int best = 0;
        double bestRest = -1;
        for (int m = 0; m < count; ++m) {
            const double rest = exact[size_t(m)] - out[size_t(m)];
            if (rest > bestRest) {
                best = m;
                bestRest = rest;
            }
        }
        ++out[size_t(best)];
        exact[size_t(best)] = out[size_t(best)];  // once each
        ++given;
    }
    return out;
}

MatchGame::MatchGame(const ZBStrategyTable::Config& config, const std::vector<double>& dealt)
    : tree_(config.pot, config.room), dealt_(dealt) {
    // A pot of two is the antes; any other is a carried pot without antes.
    ante_ = config.pot == 2 * kAnte ? kAnte : 0;
    carried_ = config.pot - 2 * ante_;
    const std::vector<ZBMatchTree::Node>& nodes = tree_.nodes();
    offsets_.assign(nodes.size(), -1);
    payoffIndex_.assign(nodes.size(), -1);
    int offset = 0;
    for (size_t i = 0; i < nodes.size(); ++i) {
        const ZBMatchTree::Node& n = nodes[i];
        if (n.end == ZBMatchTree::End::kNone) {
            offsets_[i] = offset;
            offset += n.moveCount * kSignals;
            continue;
        }
        // Chips of the first bettor at this end, against what it had at the
        // opening with half the carried pot counted as its own.
        const int pot = config.pot + n.put[0] + n.put[1];
        const double lose = -double(ante_ + n.put[0]) - 0.5 * carried_;
        const double win = pot + lose;
        const double draw = 0.5 * pot + lose;
        std::array<double, kRanks * kRanks> u{};
        for (int r0 = 0; r0 < kRanks; ++r0) {
            for (int r1 = 0; r1 < kRanks; ++r1) {
                double v = 0;
                if (n.end == ZBMatchTree::End::kShowdown) {
                    v = r0 > r1 ? win : r0 < r1 ? lose : draw;
                } else {
                    // The folder's card settles it, seen from the first bettor.
                    const int folder = n.folder == 0 ? 0 : 1;
                    const int hand = tree_.getRoom() - n.put[folder];
                    const double folderWins = folder == 0 ? win : lose;
                    const double folderLoses = folder == 0 ? lose : win;
                    const double penalty =
                        folder == 0 ? -ZBTable::acePenalty(hand) : ZBTable::acePenalty(hand);
                    switch (ZBTable::foldKind(folder == 0 ? r0 : r1)) {
                        case ZBTable::FoldKind::kJoker:
                            v = folderWins;
                            break;
                        case ZBTable::FoldKind::kAce:
                            v = folderLoses + penalty;
                            break;
                        case ZBTable::FoldKind::kPlain:
                            v = folderLoses;
                            break;
                    }
                }
                u[size_t(r0 * kRanks + r1)] = v;
            }
        }
        payoffIndex_[i] = int(payoff_.size());
        payoff_.push_back(u);
    }
    regret_.assign(size_t(offset), 0.0);
    average_.assign(size_t(offset), 0.0);
}

Vector MatchGame::endValue(int node, int player, const Vector& theirs) const {
    // Player 0's signal shows player 1's card and the other way round.
    const auto& u = payoff_[size_t(payoffIndex_[size_t(node)])];
    Vector v{};
    for (int a = 0; a < kSignals; ++a) {
        const double* row = &dealt_[size_t(a * kSignals)];
        const int r1 = rankOf(a);
        for (int b = 0; b < kSignals; ++b) {
            const double w = row[b] * (player == 0 ? theirs[size_t(b)] : theirs[size_t(a)]);
            if (w == 0) continue;
            const double chips = u[size_t(rankOf(b) * kRanks + r1)];
            if (player == 0) {
                v[size_t(a)] += w * chips;
            } else {
                v[size_t(b)] -= w * chips;
            }
        }
    }
    return v;
}

void MatchGame::currentStrategy(int node, int signal, double* out) const {
    const int moves = tree_.node(node).moveCount;
    const double* r = &regret_[size_t(offsets_[size_t(node)] + signal * moves)];
    double sum = 0;
    for (int m = 0; m < moves; ++m) sum += std::max(r[m], 0.0);
    for (int m = 0; m < moves; ++m) out[m] = sum > 0 ? std::max(r[m], 0.0) / sum : 1.0 / moves;
}

Vector MatchGame::cfr(int node, int player, const Vector& mine, const Vector& theirs,
                      double weight) {
    const ZBMatchTree::Node& n = tree_.node(node);
    if (n.end != ZBMatchTree::End::kNone) return endValue(node, player, theirs);
    const int moves = n.moveCount;
    double sigma[kSignals][ZBMatchTree::kMoves];
    for (int s = 0; s < kSignals; ++s) currentStrategy(node, s, sigma[s]);
    Vector value{};
    if (n.player == player) {
        Vector children[ZBMatchTree::kMoves];
        for (int m = 0; m < moves; ++m) {
            Vector reach;
            for (int s = 0; s < kSignals; ++s) reach[size_t(s)] = mine[size_t(s)] * sigma[s][m];
            children[m] = cfr(n.children[m], player, reach, theirs, weight);
            for (int s = 0; s < kSignals; ++s)
                value[size_t(s)] += sigma[s][m] * children[m][size_t(s)];
        }
        for (int s = 0; s < kSignals; ++s) {
            double* r = &regret_[size_t(offsets_[size_t(node)] + s * moves)];
            double* avg = &average_[size_t(offsets_[size_t(node)] + s * moves)];
            for (int m = 0; m < moves; ++m) {
                r[m] = std::max(r[m] + children[m][size_t(s)] - value[size_t(s)], 0.0);
                avg[m] += weight * mine[size_t(s)] * sigma[s][m];
            }
        }
        return value;
    }
    for (int m = 0; m < moves; ++m) {
        Vector reach;
        bool any = false;
        for (int s = 0; s < kSignals; ++s) {
            reach[size_t(s)] = theirs[size_t(s)] * sigma[s][m];
            any = any || reach[size_t(s)] > 0;
        }
        if (!any) continue;
        const Vector child = cfr(n.children[m], player, mine, reach, weight);
        for (int s = 0; s < kSignals; ++s) value[size_t(s)] += child[size_t(s)];
    }
    return value;
}

void MatchGame::solve(int iterations) {
    Vector ones;
    ones.fill(1.0);
    for (int i = 0; i < iterations; ++i) {
        ++iteration_;
        for (int player = 0; player < 2; ++player) cfr(0, player, ones, ones, double(iteration_));
    }
}

std::vector<uint8_t> MatchGame::weights() const {
    std::vector<uint8_t> out;
    for (size_t i = 0; i < tree_.nodes().size(); ++i) {
        const ZBMatchTree::Node& n = tree_.nodes()[i];
        if (n.end != ZBMatchTree::End::kNone) continue;
        for (int s = 0; s < kSignals; ++s) {
            const double* avg = &average_[size_t(offsets_[i] + s * n.moveCount)];
            const std::vector<uint8_t> w =
                toWeights(avg, n.moveCount, ZBStrategyTable::kWeightTotal);
            out.insert(out.end(), w.begin(), w.end());
        }
    }
    return out;
}

MatchGame::Strategy MatchGame::fromTable(const ZBStrategyTable& table, int config) {
    return [&table, config](int node, int signal, int m) {
        return double(table.weights(config, node, signal)[m]) / ZBStrategyTable::kWeightTotal;
    };
}

Vector MatchGame::br(int node, int seat, const Vector& theirs, const Strategy& strategy) const {
    const ZBMatchTree::Node& n = tree_.node(node);
    if (n.end != ZBMatchTree::End::kNone) return endValue(node, seat, theirs);
    Vector value{};
    if (n.player == seat) {
        value.fill(-1e300);
        for (int m = 0; m < n.moveCount; ++m) {
            const Vector child = br(n.children[m], seat, theirs, strategy);
            for (int s = 0; s < kSignals; ++s)
                value[size_t(s)] = std::max(value[size_t(s)], child[size_t(s)]);
        }
        return value;
    }
    for (int m = 0; m < n.moveCount; ++m) {
        Vector reach;
        bool any = false;
        for (int s = 0; s < kSignals; ++s) {
            reach[size_t(s)] = theirs[size_t(s)] * strategy(node, s, m);
            any = any || reach[size_t(s)] > 0;
        }
        if (!any) continue;
        const Vector child = br(n.children[m], seat, reach, strategy);
        for (int s = 0; s < kSignals; ++s) value[size_t(s)] += child[size_t(s)];
    }
    return value;
}

double MatchGame::bestResponse(int seat, const Strategy& strategy) const {
    Vector ones;
    ones.fill(1.0);
    const Vector v = br(0, seat, ones, strategy);
    double total = 0;
    for (double x : v) total += x;
    return total;
}

double MatchGame::evaluate(int node, const Vector& reach0, const Vector& reach1,
                           const Strategy& strategy) const {
    const ZBMatchTree::Node& n = tree_.node(node);
    if (n.end != ZBMatchTree::End::kNone) {
        const Vector v = endValue(node, 0, reach1);
        double total = 0;
        for (int s = 0; s < kSignals; ++s) total += reach0[size_t(s)] * v[size_t(s)];
        return total;
    }
    double total = 0;
    for (int m = 0; m < n.moveCount; ++m) {
        Vector r0 = reach0, r1 = reach1;
        Vector& mover = n.player == 0 ? r0 : r1;
        for (int s = 0; s < kSignals; ++s) mover[size_t(s)] *= strategy(node, s, m);
        total += evaluate(n.children[m], r0, r1, strategy);
    }
    return total;
}

double MatchGame::value(const Strategy& strategy) const {
    Vector ones;
    ones.fill(1.0);
    return evaluate(0, ones, ones, strategy);
}

Vector MatchGame::expected(int node, int player, const Vector& theirs,
                           const Strategy& strategy) const {
    const ZBMatchTree::Node& n = tree_.node(node);
    if (n.end != ZBMatchTree::End::kNone) return endValue(node, player, theirs);
    Vector value{};
    for (int m = 0; m < n.moveCount; ++m) {
        if (n.player == player) {
            const Vector child = expected(n.children[m], player, theirs, strategy);
            for (int s = 0; s < kSignals; ++s)
                value[size_t(s)] += strategy(node, s, m) * child[size_t(s)];
            continue;
        }
        Vector reach;
        bool any = false;
        for (int s = 0; s < kSignals; ++s) {
            reach[size_t(s)] = theirs[size_t(s)] * strategy(node, s, m);
            any = any || reach[size_t(s)] > 0;
        }
        if (!any) continue;
        const Vector child = expected(n.children[m], player, reach, strategy);
        for (int s = 0; s < kSignals; ++s) value[size_t(s)] += child[size_t(s)];
    }
    return value;
}

void MatchGame::valuesBelow(int node, const Vector& reach0, const Vector& reach1,
                            const Strategy& strategy, std::vector<int16_t>& out) const {
    const ZBMatchTree::Node& n = tree_.node(node);
    if (n.end != ZBMatchTree::End::kNone) return;
    const int p = n.player;
    const Vector& theirs = p == 0 ? reach1 : reach0;
    // The chance of reaching here with each of the mover's signals, given
    // how the other plays: the value of a move is its share of that.
    Vector reach{};
    for (int a = 0; a < kSignals; ++a)
        for (int b = 0; b < kSignals; ++b)
            reach[size_t(p == 0 ? a : b)] +=
                dealt_[size_t(a * kSignals + b)] * theirs[size_t(p == 0 ? b : a)];
    for (int m = 0; m < n.moveCount; ++m) {
        const Vector v = expected(n.children[m], p, theirs, strategy);
        for (int s = 0; s < kSignals; ++s) {
            const double chips = reach[size_t(s)] > 1e-12 ? v[size_t(s)] / reach[size_t(s)] : 0.0;
            const double scaled = std::round(chips * ZBStrategyTable::kValueScale);
            out[size_t(offsets_[size_t(node)] + s * n.moveCount + m)] =
                int16_t(std::clamp(scaled, -32768.0, 32767.0));
        }
        Vector r0 = reach0, r1 = reach1;
        Vector& mover = p == 0 ? r0 : r1;
        for (int s = 0; s < kSignals; ++s) mover[size_t(s)] *= strategy(node, s, m);
        valuesBelow(n.children[m], r0, r1, strategy, out);
    }
}

std::vector<int16_t> MatchGame::moveValues(const Strategy& strategy) const {
    std::vector<int16_t> out(regret_.size(), 0);
    Vector ones;
    ones.fill(1.0);
    valuesBelow(0, ones, ones, strategy, out);
    return out;
}

}  // namespace zbsolve
