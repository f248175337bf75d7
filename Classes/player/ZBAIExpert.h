// The strongest computer opponent: ZBAIBasic's play with a strategy that
// an opponent who studies it cannot beat by much. It plays an approximate
// equilibrium of a match's betting (ZBStrategyTable, computed offline by
// zanbeck-solve): from the rank it sees, the showdown chance its card count
// gives its own card, and the bets so far, it draws its move by the
// equilibrium's probabilities, with bet sizes that are the same for every
// card. It learns how its opponent bets (ZBOpponentModel) and strays from
// the equilibrium towards the best move against that model only in a share
// of its decisions that grows with the evidence and stays small enough to
// afford against a best reply. What it learnt is kept per opponent name in
// the installed ZBOpponentMemory.
#pragma once

#include <string>

#include "ZBAIBasic.h"
#include "ZBBetPlanner.h"
#include "ZBCardCount.h"
#include "ZBOpponentModel.h"
#include "ZBStrategyTable.h"

class ZBAIExpert : public ZBAIBasic {
  public:
    using RankOdds = ZBBetPlanner::RankOdds;

    // The share of decisions taken from the opponent model instead of the
    // table grows with the evidence (opponent decisions learnt) and with
    // the chips it has won from this opponent over all their matches, half
    // of the way at each of these. It risks only what it has won: an
    // opponent who wins against the table is met by the table alone, and a
    // best reply to the deviations wins back at most part of the winnings.
    static constexpr float kMaxDeviation = 1.0f;
    static constexpr float kEvidenceForHalf = 100.0f;
    static constexpr float kWinningsForHalf = 10.0f;  // chips

    // A new player, auto-released, playing the shipped table; null when
    // initialisation fails.
    static ZBAIExpert* create();
    bool init() override;

    // Decides from the snapshot, the card count, the table and the opponent
    // model only; draws lrand48 for its mixed choice.
    int calcBetAction(int& amount) override;

    // The share of decisions that may leave the table after evidence
    // decisions of the opponent have been learnt and winnings chips won.
    static float deviationFor(float evidence, float winnings);
    float deviation() const {
        return deviationFor(opponentModel.evidence(), opponentModel.getWinnings());
    }

    const ZBCardCount& getCardCount() const { return cardCount; }
    const ZBOpponentModel& getOpponentModel() const { return opponentModel; }
    const ZBStrategyTable& getTable() const { return table; }
    // Where it is in the table: the config of this match and the node of
    // its tree (-1 outside a match), and its signal now.
    int getConfig() const { return config; }
    int getNode() const { return node; }
    int currentSignal() const;
    // The name it knows its opponent by: "" until the choose-first offer.
    const std::string& getOpponentName() const { return opponentName; }
    // How likely each rank of its own hidden card is (summing to 1): the
    // unseen cards, weighted by how likely the opponent's moves in this
    // match were with each.
    RankOdds ownCardOdds() const;

  protected:
    ZBAIExpert() : table(ZBStrategyTable::shipped()) {}
    friend ZBAIExpert* engine::createAutoreleased<ZBAIExpert>();

    void observeMessage(int32_t code, const rapidjson::Value& message) override;

  private:
    void onChooseFirst(const rapidjson::Value& message);
    void onDeal(const rapidjson::Value& message);
    void onBet(int bettor, int coin);
    void onMatchResult(const rapidjson::Value& message);
    // The decision of a table move on the real table now.
    int playMove(ZBMatchTree::Move move, int& amount) const;
    // The best move against the opponent model (ZBBetPlanner).
    int exploitingMove(int& amount) const;

    const ZBStrategyTable& table;
    ZBCardCount cardCount;
    ZBOpponentModel opponentModel;
    std::string opponentName;
    int config = 0;
    int node = -1;
    int mySeat = 0;         // 0 when it bets first in this match
    int lastOwnNode = -1;   // where it last decided in this match
    float worthAtDeal = 0;  // its chips and bet at this match's deal, half the carried pot
};
