// The worth of each move a player can make now: fold, or bet any amount
// from the minimum to the maximum. The player knows the opponent's card; its
// own is known only as odds on each rank. A bet that leaves the bets unequal
// is answered as the opponent model predicts for each rank of the player's
// card, and a raise in answer is then folded or called, whichever is worth
// more once the raise has been read.
#pragma once

#include <array>
#include <vector>

#include "ZBCardCount.h"
#include "ZBOpponentModel.h"
#include "game/ZBGameInfo.h"
#include "game/ZBGameTypes.h"

class ZBBetPlanner {
  public:
    using RankOdds = ZBCardCount::RankOdds;
    static constexpr int kAllChips = 2 * kStartChips;

    ZBBetPlanner() = delete;

    // The table from the player's side.
    struct Spot {
        int myChips, myBet, theirChips, theirBet, carried;
        int minimum, maximum;  // the bet limits now
        int opponentRank;      // of the card the player sees
    };
    static Spot spotOf(const ZBGameInfo& info, int myIndex);

    // What holding some chips after the match is worth: the chance of
    // winning the game from there, were the rest of the game a random walk
    // with the given drift (twice the mean gain per match over its variance)
    // between no chips and all of them. A player with an edge (drift above
    // 0) values a sure small gain above a gamble of the same average, and
    // lets the edge add up over many matches. The chance is scaled to chips
    // at the margin: 0 for the chips held now, 1 for one chip more.
    class Worth {
      public:
        Worth(double drift, int heldChips);
        float operator()(float chips) const;

      private:
        std::array<float, kAllChips + 1> table;
    };

    // The worth the player may expect after the match: of a fold, and of a
    // bet of minimum + i for each i up to the maximum (at most kAllChips
    // more). A carried pot counts half, for either player may win it later.
    struct Values {
        float fold;
        std::vector<float> bets;
    };
    static Values evaluate(const Spot& spot, const RankOdds& odds, const ZBOpponentModel& model,
                           const Worth& worth);
};
