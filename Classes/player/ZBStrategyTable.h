// The expert's strategy: for each match it may find itself in (the chips on
// the table at the opening and the room each player has), each node of that
// match's tree (ZBMatchTree) and each signal it can have, how often it makes
// each of the node's moves and what each move is worth against the table. A signal is what the
// expert sees: the rank of the opponent's card and how likely the card count makes its own card to
// win a showdown, in a few buckets. The table is computed offline by
// zanbeck-solve and built into the program; it also keeps how often each
// pair of signals is dealt, which is what a best response to it needs.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "ZBCardCount.h"
#include "ZBMatchTree.h"

class ZBStrategyTable {
  public:
    static constexpr int kRanks = ZBCardCount::kRanks;
    static constexpr int kBuckets = 5;  // of showdown chance, for each rank seen
    static constexpr int kSignals = kRanks * kBuckets;
    // Move weights of one node and signal sum to this.
    static constexpr int kWeightTotal = 255;
    static constexpr uint8_t kVersion = 2;
    // Move values are kept in 1/kValueScale chips, as 16-bit integers.
    static constexpr float kValueScale = 64.0f;
    static constexpr const char kMagic[4] = {'Z', 'B', 'S', 'T'};
    static constexpr int kMaxConfigs = 64;

    struct Config {
        int pot = 0, room = 0;
    };

    // The table built into the program; an empty table (no configs) if it
    // does not load, which the tests catch.
    static const ZBStrategyTable& shipped();

    // Reads a table; false, leaving this one empty, when it is malformed:
    // wrong header, thresholds out of order, a tree that does not match its
    // weights, weights that do not sum up, bytes missing or left over.
    bool load(const uint8_t* bytes, size_t size);
    // The bytes load reads back.
    std::vector<uint8_t> save() const;

    bool empty() const { return configs_.empty(); }
    int configCount() const { return int(configs_.size()); }
    const Config& config(int index) const { return configs_[size_t(index)]; }
    const ZBMatchTree& tree(int index) const { return trees_[size_t(index)]; }
    // The config nearest a match that opened with pot chips and room chips
    // each may add.
    int configFor(int pot, int room) const;

    // The chance that a card drawn from what count leaves unseen (but the
    // opponent's card) beats a card of opponentRank, a draw counted half.
    static float showdownChance(const ZBCardCount& count, int32_t opponentCard);
    // The same from the unseen cards counted by rank.
    static float showdownChance(const std::array<int, kRanks>& unseen, int opponentRank);
    int signalOf(int opponentRank, float chance) const;
    static int rankOf(int signal) { return signal / kBuckets; }
    float threshold(int rank, int i) const { return thresholds_[size_t(rank)][size_t(i)]; }

    // The weights of node's moves for a signal (moveCount of them, summing
    // to kWeightTotal).
    const uint8_t* weights(int config, int node, int signal) const;
    // What the mover of node, holding signal, wins on average in chips by
    // its move-th move there if both then play the table: how far a move
    // falls short of the table's mix is what a player gives away by it.
    float value(int config, int node, int signal, int move) const;
    // The same for the table's own mix of moves there.
    float mixValue(int config, int node, int signal) const;
    // How often the first bettor is dealt signal a and the other signal b:
    // counts out of dealtTotal().
    uint32_t dealt(int a, int b) const { return dealt_[size_t(a * kSignals + b)]; }
    uint64_t dealtTotal() const { return dealtTotal_; }

    // For the solver, which fills a table and saves it.
    void setThresholds(const std::array<std::array<float, kBuckets - 1>, kRanks>& thresholds);
    void setDealt(const std::vector<uint32_t>& counts);
    // Adds a config with its weights and move values (in 1/kValueScale
    // chips), both laid out by decision node, then signal, then the node's
    // moves.
    void addConfig(const Config& config, std::vector<uint8_t> weights, std::vector<int16_t> values);

  private:
    void clear();

    std::array<std::array<float, kBuckets - 1>, kRanks> thresholds_{};
    std::vector<uint32_t> dealt_;
    uint64_t dealtTotal_ = 0;
    std::vector<Config> configs_;
    std::vector<ZBMatchTree> trees_;
    // Per config: weights, and where each decision node's begin.
    std::vector<std::vector<uint8_t>> weights_;
    std::vector<std::vector<int16_t>> values_;
    std::vector<std::vector<int>> nodeOffsets_;
};
