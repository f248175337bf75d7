#include "ZBBetPlanner.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "game/ZBBetLimits.h"
#include "game/ZBCardType.h"
#include "game/ZBGameTypes.h"
#include "game/ZBTable.h"

namespace {
constexpr float kCarriedShare = 0.5f;  // of a drawn pot, the player's expected part
using Fold = ZBTable::FoldKind;
constexpr int kRanks = ZBCardCount::kRanks;

// The worth of the player folding while holding rank, with myChips in hand
// and pot on the table: a joker wins the pot, an ace pays the penalty.
float foldValue(const ZBBetPlanner::Worth& worth, int rank, int myChips, int pot) {
    switch (ZBTable::foldKind(rank)) {
        case Fold::kJoker:
            return worth(float(myChips + pot));
        case Fold::kAce:
            return worth(float(myChips - ZBTable::acePenalty(myChips)));
        case Fold::kPlain:
            break;
    }
    return worth(float(myChips));
}

// The worth of a showdown of rank against the opponent's rank.
float showdownValue(const ZBBetPlanner::Worth& worth, int rank, int opponentRank, int myChips,
                    int pot) {
    if (rank > opponentRank) return worth(float(myChips + pot));
    if (rank == opponentRank) return worth(float(myChips) + kCarriedShare * float(pot));
    return worth(float(myChips));
}

// The worth of the opponent folding: its card decides, not the player's.
float theirFoldValue(const ZBBetPlanner::Worth& worth, int opponentRank, int myChips, int pot,
                     int theirChips) {
    switch (ZBTable::foldKind(opponentRank)) {
        case Fold::kJoker:
            return worth(float(myChips));
        case Fold::kAce:
            return worth(float(myChips + pot + ZBTable::acePenalty(theirChips)));
        case Fold::kPlain:
            break;
    }
    return worth(float(myChips + pot));
}

// The expected worth of a bet of x.
float betValue(const ZBBetPlanner::Spot& s, int x, const ZBBetPlanner::RankOdds& odds,
               const ZBOpponentModel& model, const ZBBetPlanner::Worth& worth) {
    const int myChips = s.myChips - x;
    const int myBet = s.myBet + x;
    if (myBet <= s.theirBet) {
        // Level: the showdown follows at once.
        const int pot = myBet + s.theirBet + s.carried;
        float value = 0;
        for (int r = 0; r < kRanks; ++r)
            value += odds[r] * showdownValue(worth, r, s.opponentRank, myChips, pot);
        return value;
    }
    const int call = myBet - s.theirBet;
    const int room = std::min(s.theirChips, myChips + call) - call;  // their raise at most
    const int situation = ZBOpponentModel::situationOf(call);
    const int potNow = myBet + s.theirBet + s.carried;
    const int potCalled = 2 * myBet + s.carried;
    const float folded = theirFoldValue(worth, s.opponentRank, myChips, potNow, s.theirChips);

    float value = 0;
    for (int r = 0; r < kRanks; ++r) {
        if (odds[r] <= 0) continue;
        const float fold = model.probability(situation, r, ZBOpponentModel::kFold);
        float called = model.probability(situation, r, ZBOpponentModel::kCall);
        if (room <= 0) called = 1.0f - fold;  // no raise is possible
        value += odds[r] * (fold * folded +
                            called * showdownValue(worth, r, s.opponentRank, myChips, potCalled));
    }
    if (room <= 0) return value;
    for (int move = ZBOpponentModel::kFirstRaise; move < ZBOpponentModel::kMoves; ++move) {
        const int raise = std::min(ZBOpponentModel::typicalRaise(move), room);
        const int pot = potCalled + raise;
        float ifFold = 0, ifCall = 0;
        for (int r = 0; r < kRanks; ++r) {
            if (odds[r] <= 0) continue;
            const float weight = odds[r] * model.probability(situation, r, move);
            ifFold += weight * foldValue(worth, r, myChips, pot);
            ifCall +=
                weight * showdownValue(worth, r, s.opponentRank, myChips - raise, pot + raise);
        }
        value += std::max(ifFold, ifCall);
    }
    return value;
}
}  // namespace

ZBBetPlanner::Spot ZBBetPlanner::spotOf(const ZBGameInfo& info, int myIndex) {
    const int them = ZBGameInfo::otherOf(myIndex);
    Spot s;
    s.myChips = info.chipOf(myIndex);
    s.myBet = info.betOf(myIndex);
    s.theirChips = info.chipOf(them);
    s.theirBet = info.betOf(them);
    s.carried = info.carriedChip;
    s.minimum = ZBBetLimits::getMinBetCoin(info, myIndex);
    s.maximum = ZBBetLimits::getMaxBetCoin(info, myIndex);
    s.opponentRank = ZBCardRank::getCardNum(info.cardOf(them));
    return s;
}

ZBBetPlanner::Worth::Worth(double drift, int heldChips) {
    // The walk's chance of reaching all the chips before none, in double:
    // with a large drift the chances of big holdings differ only far behind
    // the point.
    auto chance = [drift](int chips) {
        if (std::fabs(drift) < 1e-9) return double(chips) / kAllChips;
        return (1.0 - std::exp(-drift * chips)) / (1.0 - std::exp(-drift * kAllChips));
    };
    const int held = std::clamp(heldChips, 0, kAllChips - 1);
    const double now = chance(held);
    const double margin = chance(held + 1) - now;
    for (int c = 0; c <= kAllChips; ++c) table[c] = float((chance(c) - now) / margin);
}

float ZBBetPlanner::Worth::operator()(float chips) const {
    if (chips <= 0) return table[0];
    if (chips >= kAllChips) return table[kAllChips];
    const int whole = int(chips);
    const float part = chips - float(whole);
    return table[whole] + part * (table[whole + 1] - table[whole]);
}

ZBBetPlanner::Values ZBBetPlanner::evaluate(const Spot& spot, const RankOdds& odds,
                                            const ZBOpponentModel& model, const Worth& worth) {
    Values v;
    float fold = 0;
    for (int r = 0; r < kRanks; ++r)
        fold +=
            odds[r] * foldValue(worth, r, spot.myChips, spot.myBet + spot.theirBet + spot.carried);
    v.fold = fold;
    // No match has more chips than the game: a snapshot claiming more is
    // planned over that many bets only.
    const int last = std::min(spot.maximum, spot.minimum + kAllChips);
    for (int x = spot.minimum; x <= last; ++x)
        v.bets.push_back(betValue(spot, x, odds, model, worth));
    return v;
}
