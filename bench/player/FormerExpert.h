// The expert as it was before it played from a solved table, kept here only
// so that the benchmarks can time its decisions beside today's. It reads the
// table. It counts the cards the table has shown, learns during
// the game how its opponent's bets follow the card the opponent sees (its
// own), weighs each rank its own hidden card may have by both, and makes the
// move that best serves its chance of winning the game, drawing among
// near-best amounts and mixing in bluffs and slow-plays so that its own bets
// tell the opponent little.
#pragma once

#include "player/ZBAIBasic.h"
#include "player/ZBBetPlanner.h"
#include "player/ZBCardCount.h"
#include "player/ZBOpponentModel.h"

class FormerExpert : public ZBAIBasic {
  public:
    using RankOdds = ZBBetPlanner::RankOdds;

    // A new player, auto-released; null when initialisation fails.
    static FormerExpert* create();
    bool init() override;

    // Decides from the snapshot, the card count and the opponent model only;
    // draws lrand48 for its mixed choice.
    int calcBetAction(int& amount) override;

    const ZBOpponentModel& getOpponentModel() const { return opponentModel; }
    // How likely each rank of its own hidden card is now (summing to 1):
    // the unseen cards, weighted by how likely the opponent's moves in this
    // match were with each.
    RankOdds ownCardOdds() const;

  protected:
    FormerExpert() = default;
    friend FormerExpert* engine::createAutoreleased<FormerExpert>();

    void observeMessage(const ZBTableMirror::Update& message) override;

  private:
    ZBOpponentModel opponentModel;
    // The move to make, mixed around the best: -1 for a fold, else the
    // index of the bet among values.bets.
    int choose(const ZBBetPlanner::Spot& spot, const RankOdds& odds,
               const ZBBetPlanner::Worth& worth, const ZBBetPlanner::Values& values);
    // Now and then, where no raise is worth it, a bluff in the share a
    // reader cannot exploit: the index of a raise among values.bets, or -1.
    int bluff(const ZBBetPlanner::Spot& spot, const RankOdds& odds,
              const ZBBetPlanner::Worth& worth, const ZBBetPlanner::Values& values);

    // How many of its decisions called for a raise, and how many did not.
    int strongSpots = 0, weakSpots = 0;
};
