// The strongest computer opponent: ZBAIBasic's play with a strategy that
// an opponent who studies it cannot beat by much. It plays an approximate
// equilibrium of a match's betting (ZBStrategyTable, computed offline by
// zanbeck-solve): from the rank it sees, the showdown chance its card count
// gives its own card, and the bets so far, it draws its move by the
// equilibrium's probabilities, with bet sizes that are the same for every
// card. It learns how its opponent bets (ZBOpponentModel) and strays from
// the equilibrium towards the best move against that model only as far as
// it can afford: in a share of its decisions that grows with the evidence
// and with a budget of what the opponent's own moves gave away against the
// table (the table's value of each move, reckoned once a match shows the
// card the opponent saw), less what its own strayings cost by the same
// values. What it learnt is kept per opponent name in the ZBOpponentMemory
// it is given.
#pragma once

#include <string>
#include <vector>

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
    // the budget, half of the way at each of these. An opponent who plays
    // the table's own equilibrium gives nothing away and is met by the
    // table alone; what a best reply can win from the strayings is paid out
    // of what was given away before.
    static constexpr float kMaxDeviation = 1.0f;
    static constexpr float kEvidenceForHalf = 3.0f;
    static constexpr float kBudgetForHalf = 1.0f;  // chips

    // A new player, auto-released, playing the shipped table; null when
    // initialisation fails.
    static ZBAIExpert* create();
    bool init() override;

    // Decides from the snapshot, the card count, the table and the opponent
    // model only; draws lrand48 for its mixed choice.
    int calcBetAction(int& amount) override;

    // The share of decisions that may leave the table after evidence
    // decisions of the opponent have been learnt, with budget chips.
    static float deviationFor(float evidence, float budget);
    float deviation() const {
        return deviationFor(opponentModel.evidence(), opponentModel.getBudget());
    }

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

    void observeMessage(const ZBTableMirror::Update& message) override;

  private:
    void onChooseFirst(const ZBTableMirror::Update& message);
    void onDeal(const ZBGameInfo& dealt);
    void onBet(int bettor, int coin);
    void onMatchResult(const ZBTableMirror::Update& message);
    // The chips a table move bets on the real table now (the minimum for
    // the minimum), and its decision.
    int amountOf(ZBMatchTree::Move move) const;
    int playMove(ZBMatchTree::Move move, int& amount) const;
    // The best of a fold and every bet against the opponent model
    // (ZBBetPlanner): its strayings, and its move off the table (no table,
    // or a match it lost track of).
    int modelsBestMove(int& amount) const;

    const ZBStrategyTable& table;
    ZBOpponentModel opponentModel;
    std::string opponentName;
    int config = 0;
    int node = -1;
    int mySeat = 0;        // 0 when it bets first in this match
    int lastOwnNode = -1;  // where it last decided in this match
    // The opponent's moves in this match, as table moves.
    struct TableMove {
        int node, move;
    };
    std::vector<TableMove> theirMoves;
    // What this match's strayings cost by the table's values, and what the
    // one decided last will cost once it is made.
    float spent = 0, pendingCost = 0;
};
