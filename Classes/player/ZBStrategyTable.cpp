#include "ZBStrategyTable.h"

#include <cmath>
#include <cstring>

#include "game/ZBCardType.h"

namespace {
constexpr float kThresholdScale = 65535.0f;  // thresholds are kept as 16-bit fractions

class Reader {
  public:
    Reader(const uint8_t* bytes, size_t size) : at(bytes), left(size) {}
    bool byte(int& out) {
        if (left < 1) return fail();
        out = *at++;
        --left;
        return true;
    }
    bool u16(int& out) {
        if (left < 2) return fail();
        out = at[0] | at[1] << 8;
        at += 2;
        left -= 2;
        return true;
    }
    bool u32(uint32_t& out) {
        if (left < 4) return fail();
        out =
            uint32_t(at[0]) | uint32_t(at[1]) << 8 | uint32_t(at[2]) << 16 | uint32_t(at[3]) << 24;
        at += 4;
        left -= 4;
        return true;
    }
    bool bytes(std::vector<uint8_t>& out, size_t count) {
        if (left < count) return fail();
        out.assign(at, at + count);
        at += count;
        left -= count;
        return true;
    }
    bool done() const { return ok && left == 0; }

  private:
    bool fail() { return ok = false; }
    const uint8_t* at;
    size_t left;
    bool ok = true;
};

void putU16(std::vector<uint8_t>& out, int v) {
    out.push_back(uint8_t(v & 0xff));
    out.push_back(uint8_t(v >> 8 & 0xff));
}
void putU32(std::vector<uint8_t>& out, uint32_t v) {
    for (int shift = 0; shift < 32; shift += 8) out.push_back(uint8_t(v >> shift & 0xff));
}
int quantize(float threshold) {
    return int(std::lround(std::fmin(std::fmax(threshold, 0.0f), 1.0f) * kThresholdScale));
}
}  // namespace

void ZBStrategyTable::clear() {
    thresholds_ = {};
    dealt_.clear();
    dealtTotal_ = 0;
    configs_.clear();
    trees_.clear();
    weights_.clear();
    values_.clear();
    nodeOffsets_.clear();
}

void ZBStrategyTable::setThresholds(
    const std::array<std::array<float, kBuckets - 1>, kRanks>& thresholds) {
    for (int r = 0; r < kRanks; ++r)
        for (int i = 0; i < kBuckets - 1; ++i)
            thresholds_[size_t(r)][size_t(i)] =
                float(quantize(thresholds[size_t(r)][size_t(i)])) / kThresholdScale;
}

void ZBStrategyTable::setDealt(const std::vector<uint32_t>& counts) {
    dealt_ = counts;
    dealt_.resize(size_t(kSignals * kSignals), 0);
    dealtTotal_ = 0;
    for (uint32_t c : dealt_) dealtTotal_ += c;
}

void ZBStrategyTable::addConfig(const Config& config, std::vector<uint8_t> weights,
                                std::vector<int16_t> values) {
    configs_.push_back(config);
    trees_.emplace_back(config.pot, config.room);
    const ZBMatchTree& tree = trees_.back();
    std::vector<int> offsets(tree.nodes().size(), -1);
    int offset = 0;
    for (size_t i = 0; i < tree.nodes().size(); ++i) {
        const ZBMatchTree::Node& n = tree.nodes()[i];
        if (n.end != ZBMatchTree::End::kNone) continue;
        offsets[i] = offset;
        offset += n.moveCount * kSignals;
    }
    weights_.push_back(std::move(weights));
    values_.push_back(std::move(values));
    nodeOffsets_.push_back(std::move(offsets));
}

bool ZBStrategyTable::load(const uint8_t* bytes, size_t size) {
    clear();
    Reader in(bytes, size);
    std::vector<uint8_t> magic;
    int version = 0, buckets = 0, ranks = 0, configs = 0;
    if (!in.bytes(magic, 4) || std::memcmp(magic.data(), kMagic, 4) != 0) return false;
    if (!in.byte(version) || version != kVersion || !in.byte(buckets) || buckets != kBuckets ||
        !in.byte(ranks) || ranks != kRanks || !in.byte(configs) || configs < 1 ||
        configs > kMaxConfigs)
        return false;
    for (int r = 0; r < kRanks; ++r) {
        float last = 0;
        for (int i = 0; i < kBuckets - 1; ++i) {
            int q = 0;
            if (!in.u16(q)) return false;
            const float t = float(q) / kThresholdScale;
            if (t < last) {
                clear();
                return false;
            }
            thresholds_[size_t(r)][size_t(i)] = last = t;
        }
    }
    std::vector<uint32_t> dealt(size_t(kSignals * kSignals));
    for (uint32_t& c : dealt)
        if (!in.u32(c)) return false;
    setDealt(dealt);
    if (dealtTotal_ == 0) {
        clear();
        return false;
    }
    for (int c = 0; c < configs; ++c) {
        int pot = 0, room = 0;
        uint32_t slots = 0;
        if (!in.byte(pot) || !in.byte(room) || !in.u32(slots)) {
            clear();
            return false;
        }
        const ZBMatchTree tree(pot, room);
        std::vector<uint8_t> weights;
        if (slots != uint32_t(tree.moveSlots() * kSignals) || !in.bytes(weights, slots)) {
            clear();
            return false;
        }
        size_t at = 0;
        for (const ZBMatchTree::Node& n : tree.nodes()) {
            if (n.end != ZBMatchTree::End::kNone) continue;
            for (int s = 0; s < kSignals; ++s) {
                int sum = 0;
                for (int m = 0; m < n.moveCount; ++m) sum += weights[at++];
                if (sum != kWeightTotal) {
                    clear();
                    return false;
                }
            }
        }
        std::vector<int16_t> values(slots);
        for (int16_t& v : values) {
            int u = 0;
            if (!in.u16(u)) {
                clear();
                return false;
            }
            v = int16_t(uint16_t(u));
        }
        addConfig(Config{pot, room}, std::move(weights), std::move(values));
    }
    if (!in.done()) {
        clear();
        return false;
    }
    return true;
}

std::vector<uint8_t> ZBStrategyTable::save() const {
    std::vector<uint8_t> out(kMagic, kMagic + 4);
    out.push_back(kVersion);
    out.push_back(uint8_t(kBuckets));
    out.push_back(uint8_t(kRanks));
    out.push_back(uint8_t(configs_.size()));
    for (const auto& rank : thresholds_)
        for (float t : rank) putU16(out, quantize(t));
    for (uint32_t c : dealt_) putU32(out, c);
    for (size_t c = 0; c < configs_.size(); ++c) {
        out.push_back(uint8_t(configs_[c].pot));
        out.push_back(uint8_t(configs_[c].room));
        putU32(out, uint32_t(weights_[c].size()));
        out.insert(out.end(), weights_[c].begin(), weights_[c].end());
        for (int16_t v : values_[c]) putU16(out, uint16_t(v));
    }
    return out;
}

int ZBStrategyTable::configFor(int pot, int room) const {
    int best = 0;
    float bestDistance = 0;
    for (size_t c = 0; c < configs_.size(); ++c) {
        const float distance =
            std::fabs(std::log(float(std::max(pot, 1)) / float(std::max(configs_[c].pot, 1)))) +
            std::fabs(std::log(float(std::max(room, 0) + 1) / float(configs_[c].room + 1)));
        if (c == 0 || distance < bestDistance) {
            best = int(c);
            bestDistance = distance;
        }
    }
    return best;
}

float ZBStrategyTable::showdownChance(const ZBCardCount& count, int32_t opponentCard) {
    std::array<int, kRanks> unseen{};
    for (int r = 0; r < kRanks; ++r) unseen[size_t(r)] = count.unseen(r);
    return showdownChance(unseen, ZBCardRank::getCardNum(opponentCard));
}

float ZBStrategyTable::showdownChance(const std::array<int, kRanks>& unseen, int opponentRank) {
    float score = 0;
    int total = 0;
    for (int r = 0; r < kRanks; ++r) {
        const int n = unseen[size_t(r)];
        total += n;
        score += float(n) * (r > opponentRank ? 1.0f : r == opponentRank ? 0.5f : 0.0f);
    }
    return total > 0 ? score / float(total) : 0.5f;
}

int ZBStrategyTable::signalOf(int opponentRank, float chance) const {
    const int rank = opponentRank < 0 ? 0 : opponentRank >= kRanks ? kRanks - 1 : opponentRank;
    int bucket = 0;
    for (float t : thresholds_[size_t(rank)])
        if (chance >= t) ++bucket;
    return rank * kBuckets + bucket;
}

const uint8_t* ZBStrategyTable::weights(int config, int node, int signal) const {
    const int offset = nodeOffsets_[size_t(config)][size_t(node)];
    const int moves = trees_[size_t(config)].node(node).moveCount;
    return weights_[size_t(config)].data() + offset + signal * moves;
}

float ZBStrategyTable::value(int config, int node, int signal, int move) const {
    const int offset = nodeOffsets_[size_t(config)][size_t(node)];
    const int moves = trees_[size_t(config)].node(node).moveCount;
    return float(values_[size_t(config)][size_t(offset + signal * moves + move)]) / kValueScale;
}

float ZBStrategyTable::mixValue(int config, int node, int signal) const {
    const uint8_t* w = weights(config, node, signal);
    float total = 0;
    for (int m = 0; m < trees_[size_t(config)].node(node).moveCount; ++m)
        total += float(w[m]) * value(config, node, signal, m);
    return total / float(kWeightTotal);
}
