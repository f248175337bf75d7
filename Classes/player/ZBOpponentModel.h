// What a player learns of its opponent's betting during one game: for each
// situation the opponent was in (how many chips it had to put in to call)
// and each rank of the card it saw (this player's own, revealed when the
// match ends), how often it folded, called or raised by how much. It starts
// neutral, with no link between the card seen and the move, and moves away
// from that only as far as the opponent's revealed play shows one: a player
// whose bets follow the card it sees is read after a few matches, one whose
// bets do not is never read at all.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "game/ZBJson.h"

class ZBOpponentModel {
  public:
    static constexpr int kRanks = 14;
    // Situations by the chips needed to call: 1 (an opening), 2-3, 4-7,
    // 8-15, 16 or more.
    static constexpr int kSituations = 5;
    // Moves: fold, call (the minimum), and raises above the call by 1, 2-3,
    // 4-7, 8-15, 16-31, 32 or more chips.
    static constexpr int kMoves = 8;
    static constexpr int kFold = 0;
    static constexpr int kCall = 1;
    static constexpr int kFirstRaise = 2;

    ZBOpponentModel();

    static int situationOf(int callAmount);
    // The move of a bet of coin chips when callAmount was needed to call.
    static int moveOf(int coin, int callAmount);
    // A typical raise, in chips above the call, of a raise move.
    static int typicalRaise(int move);

    // A decision of the opponent in the running match.
    void observe(int situation, int move);
    // The match is over and showed the card the opponent saw: its decisions
    // in that match are learnt and then dropped.
    void learn(int seenRank);
    // The decisions of the running match, dropped unlearnt.
    void forgetMatch() { matchDecisions.clear(); }
    // How many of the opponent's decisions it has learnt.
    float evidence() const;
    // A balance in chips kept with the model: what the opponent gave away,
    // less what this player spent, the older matches counting less, each
    // match by kBudgetKept, so that an opponent who gave chips away long
    // ago and plays well now has given little. Added to once a match.
    static constexpr float kBudgetKept = 0.995f;
    float getBudget() const { return budget; }
    void addToBudget(float chips) { budget = budget * kBudgetKept + chips; }

    // What it has learnt, as a JSON object, and back: false, leaving the
    // model as it was, for a value that is not one it wrote (wrong shape,
    // negative or absurd counts).
    std::string toJson() const;
    bool fromJson(const rapidjson::Value& value);

    // How likely the opponent is to make move in situation when the card it
    // sees has rank seenRank.
    float probability(int situation, int seenRank, int move) const {
        return predicted[situation][seenRank][move];
    }
    // The same for the decisions of the running match together: the weight
    // each rank of this player's own card gets from what the opponent did.
    float likelihoodOfMatch(int seenRank) const;

  private:
    struct Decision {
        int situation, move;
    };
    void predict(int situation);

    // Kernel-weighted move counts by situation and seen rank, and the plain
    // counts by situation.
    std::array<std::array<std::array<float, kMoves>, kRanks>, kSituations> counts{};
    std::array<std::array<float, kMoves>, kSituations> situationCounts{};
    std::array<std::array<std::array<float, kMoves>, kRanks>, kSituations> predicted{};
    std::vector<Decision> matchDecisions;
    float budget = 0;
};
