#include "FormerExpert.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "game/ZBBetLimits.h"
#include "game/ZBCardType.h"
#include "game/ZBJson.h"

namespace {
// The edge over its opponent it plays for (ZBBetPlanner::Worth): large
// enough that it never stakes the game on one match it is not sure of.
constexpr double kDrift = 0.12;
// Moves worth within about this many chips of the best are mixed.
constexpr float kMixChips = 0.25f;
// How often a spot that calls for a raise is slow-played with the minimum.
constexpr float kSlowPlay = 0.1f;
// The highest bluff rate, and the most a bluff may cost, in chips per chip
// of the pot it is made into.
constexpr float kMaxBluff = 0.25f;
constexpr float kBluffCost = 0.25f;
// The showdown chance of a card it would be glad to see.
constexpr float kStrongChance = 0.6f;

// A uniform draw in [0, 1) from the game's generator.
float drawUniform() {
    constexpr long kSteps = 1L << 20;
    return float(lrand48() % kSteps) / float(kSteps);
}

// Draws an index below count, weighted in proportion to weights.
int drawWeighted(const float* weights, int count, float total) {
    float pick = drawUniform() * total;
    for (int i = 0; i < count - 1; ++i) {
        if (pick < weights[i]) return i;
        pick -= weights[i];
    }
    return count - 1;
}

// Draws an index below count, each with weight exp((value - best) / t): the
// best most often, the nearly as good often, the clearly worse almost never.
int drawNearBest(const float* values, int count, float temperature) {
    const float best = *std::max_element(values, values + count);
    float weights[ZBBetPlanner::kAllChips + 1];
    float total = 0;
    for (int i = 0; i < count; ++i) {
        weights[i] = std::exp((values[i] - best) / temperature);
        total += weights[i];
    }
    return drawWeighted(weights, count, total);
}

// The chance of winning a showdown against opponentRank, a draw counted half.
float showdownChance(const FormerExpert::RankOdds& odds, int opponentRank) {
    float chance = 0;
    for (int r = 0; r < ZBCardCount::kRanks; ++r)
        chance += odds[r] * (r > opponentRank ? 1.0f : r == opponentRank ? 0.5f : 0.0f);
    return chance;
}
}  // namespace

FormerExpert* FormerExpert::create() {
    return engine::createAutoreleased<FormerExpert>();
}

bool FormerExpert::init() {
    if (!ZBAIBasic::init()) return false;
    opponentModel = ZBOpponentModel();
    strongSpots = weakSpots = 0;
    return true;
}

void FormerExpert::observeMessage(const ZBTableMirror::Update& message) {
    const int them = ZBGameInfo::otherOf(getMyIndex());
    if (message.code == kServerCodeDrawCard) {
        opponentModel.forgetMatch();
    } else if (message.code == kServerCodeTurn) {
        if (message.bettor != them) return;
        // The table still shows what the opponent bet on.
        const int call = getMirror().minBetOf(them);
        opponentModel.observe(ZBOpponentModel::situationOf(call),
                              ZBOpponentModel::moveOf(message.coin, call));
    } else if (message.code == kServerCodeMatchResult) {
        if (message.info.action == kActionFold && message.folder == them) {
            const int call = getMirror().minBetOf(them);
            opponentModel.observe(ZBOpponentModel::situationOf(call), ZBOpponentModel::kFold);
        }
        // Its own card, shown at last, is the card the opponent saw.
        const int32_t mine = message.info.cardOf(getMyIndex());
        if (mine >= 0 && mine < ZBCardRank::kDeckSize) {
            opponentModel.learn(ZBCardRank::getCardNum(mine));
        } else {
            opponentModel.forgetMatch();
        }
    }
}

FormerExpert::RankOdds FormerExpert::ownCardOdds() const {
    RankOdds fit{};
    for (int rank = 0; rank < ZBCardCount::kRanks; ++rank)
        fit[rank] = opponentModel.likelihoodOfMatch(rank);
    return getCardCount().ownCardOdds(fit);
}

int FormerExpert::calcBetAction(int& amount) {
    const int opponentCard = getGameInfo().cardOf(ZBGameInfo::otherOf(getMyIndex()));
    if (opponentCard < 0 || opponentCard >= ZBCardRank::kDeckSize) return kDecisionCall;
    const ZBBetPlanner::Spot spot = ZBBetPlanner::spotOf(getGameInfo(), getMyIndex());
    const RankOdds odds = ownCardOdds();
    const ZBBetPlanner::Worth worth(kDrift, spot.myChips);
    const ZBBetPlanner::Values values = ZBBetPlanner::evaluate(spot, odds, opponentModel, worth);
    const int choice = choose(spot, odds, worth, values);
    if (choice < 0) return kDecisionFold;
    amount = spot.minimum + choice;
    return choice == 0 ? kDecisionCall : kDecisionRaise;
}

int FormerExpert::choose(const ZBBetPlanner::Spot& spot, const RankOdds& odds,
                         const ZBBetPlanner::Worth& worth, const ZBBetPlanner::Values& values) {
    const std::vector<float>& bets = values.bets;
    const int count = int(bets.size());
    const float passive = std::max(values.fold, bets[0]);
    const bool raiseIsBest = count > 1 && *std::max_element(bets.begin() + 1, bets.end()) > passive;
    if (raiseIsBest) {
        ++strongSpots;
        // A slow-play: the minimum, so that small bets are not all weak ones.
        if (drawUniform() < kSlowPlay && bets[0] >= values.fold) return 0;
        return 1 + drawNearBest(bets.data() + 1, count - 1, kMixChips);
    }
    ++weakSpots;
    const int bluffed = bluff(spot, odds, worth, values);
    if (bluffed > 0) return bluffed;
    const float passiveValues[2] = {values.fold, bets[0]};
    return drawNearBest(passiveValues, 2, kMixChips) - 1;
}

int FormerExpert::bluff(const ZBBetPlanner::Spot& spot, const RankOdds& odds,
                        const ZBBetPlanner::Worth& worth, const ZBBetPlanner::Values& values) {
    const int count = int(values.bets.size());
    // Drawn first: most weak spots are played straight, unplanned.
    const float chance = drawUniform();
    if (count < 2 || chance >= kMaxBluff) return -1;
    // A card it would be glad to see, drawn from those it might be seeing;
    // the bluff is the raise it would make then, so both look alike.
    float weights[ZBCardCount::kRanks] = {};
    float total = 0;
    for (int rank = 0; rank < ZBCardCount::kRanks; ++rank) {
        if (showdownChance(odds, rank) > kStrongChance)
            weights[rank] = float(getCardCount().unseen(rank));
        total += weights[rank];
    }
    if (total <= 0) return -1;
    ZBBetPlanner::Spot strong = spot;
    strong.opponentRank = drawWeighted(weights, ZBCardCount::kRanks, total);
    const ZBBetPlanner::Values asIfStrong =
        ZBBetPlanner::evaluate(strong, odds, opponentModel, worth);
    const int raise = 1 + drawNearBest(asIfStrong.bets.data() + 1, count - 1, kMixChips);

    // Bluffs in the share that leaves a reader facing the raise no better
    // off calling than folding: the call it faces over the pot it could win,
    // in proportion to how often a raise here is a strong one.
    const int myBet = spot.myBet + spot.minimum + raise;
    const int call = myBet - spot.theirBet;
    const int pot = myBet + spot.theirBet + spot.carried;
    const float strongShare = float(strongSpots + 1) / float(weakSpots + 1);
    const float rate = std::min(kMaxBluff, float(call) / float(pot) * strongShare);
    const float cost = std::max(values.fold, values.bets[0]) - values.bets[raise];
    if (chance >= rate || cost > kBluffCost * float(pot)) return -1;
    return raise;
}
