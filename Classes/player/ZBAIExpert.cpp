#include "ZBAIExpert.h"

#include <algorithm>
#include <cstdlib>

#include "ZBOpponentMemory.h"
#include "game/ZBCardType.h"

namespace {
// The edge over its opponent the model's best move plays for
// (ZBBetPlanner::Worth): it never stakes the game on one match it is not
// sure of.
constexpr double kDrift = 0.12;
// Draws for the share of decisions that leave the table.
constexpr long kDeviationSteps = 1L << 16;

// The worth of chips to a player holding held of them: made once for every
// holding, as every straying needs one.
const ZBBetPlanner::Worth& worthFor(int held) {
    static const std::vector<ZBBetPlanner::Worth> all = [] {
        std::vector<ZBBetPlanner::Worth> w;
        for (int chips = 0; chips <= ZBBetPlanner::kAllChips; ++chips)
            w.emplace_back(kDrift, chips);
        return w;
    }();
    return all[size_t(std::clamp(held, 0, ZBBetPlanner::kAllChips))];
}
}  // namespace

ZBAIExpert* ZBAIExpert::create() {
    return engine::createAutoreleased<ZBAIExpert>();
}

bool ZBAIExpert::init() {
    if (!ZBAIBasic::init()) return false;
    opponentModel = ZBOpponentModel();
    opponentName.clear();
    node = lastOwnNode = -1;
    theirMoves.clear();
    spent = pendingCost = 0;
    return true;
}

float ZBAIExpert::deviationFor(float evidence, float budget) {
    if (evidence <= 0 || budget <= 0) return 0;
    return kMaxDeviation * evidence / (evidence + kEvidenceForHalf) * budget /
           (budget + kBudgetForHalf);
}

void ZBAIExpert::observeMessage(const ZBTableMirror::Update& message) {
    switch (message.code) {
        case kServerCodeChooseFirst:
            onChooseFirst(message);
            break;
        case kServerCodeDrawCard:
            onDeal(message.info);
            break;
        case kServerCodeTurn:
            if (message.bettor == 0 || message.bettor == 1) onBet(message.bettor, message.coin);
            break;
        case kServerCodeMatchResult:
            onMatchResult(message);
            break;
        default:
            break;
    }
}

void ZBAIExpert::onChooseFirst(const ZBTableMirror::Update& message) {
    if (!message.hasPlayers) return;
    if (message.namesOpponent) opponentName = message.opponentName;
    ZBOpponentMemory* memory = getOpponentMemory();
    ZBOpponentModel kept;
    if (memory && memory->load(opponentName, kept)) opponentModel = kept;
}

void ZBAIExpert::onDeal(const ZBGameInfo& dealt) {
    opponentModel.forgetMatch();
    config = table.empty()
                 ? 0
                 : table.configFor(dealt.player1Bet + dealt.player2Bet + dealt.carriedChip,
                                   std::min(dealt.player1Chip, dealt.player2Chip));
    node = table.empty() ? -1 : 0;
    lastOwnNode = -1;
    mySeat = dealt.bettingPlayer == getMyIndex() ? 0 : 1;
    theirMoves.clear();
    spent = pendingCost = 0;
}

void ZBAIExpert::onBet(int bettor, int coin) {
    const int them = ZBGameInfo::otherOf(getMyIndex());
    // The snapshot still shows the table the bet was made on.
    const int call = getMirror().minBetOf(bettor);
    if (bettor == them)
        opponentModel.observe(ZBOpponentModel::situationOf(call),
                              ZBOpponentModel::moveOf(coin, call));
    if (bettor == getMyIndex()) {
        spent += pendingCost;
        pendingCost = 0;
    }
    if (node < 0) return;
    const ZBMatchTree& tree = table.tree(config);
    const int seat = bettor == getMyIndex() ? mySeat : 1 - mySeat;
    const ZBMatchTree::Node& n = tree.node(node);
    if (n.end != ZBMatchTree::End::kNone || n.player != seat) {
        node = -1;  // the table and the tree no longer agree
        return;
    }
    const int child = tree.childForBet(node, coin, getMirror().callAmountOf(bettor), call,
                                       getMirror().maxBetOf(bettor), getMirror().getPot());
    if (bettor == them && child >= 0) {
        for (int m = 0; m < n.moveCount; ++m)
            if (n.children[m] == child) theirMoves.push_back({node, m});
    }
    // A raise past the tree's last one: the expert answers it as it
    // answered the last raise it faced.
    node = child >= 0 ? child : bettor == them ? lastOwnNode : -1;
}

void ZBAIExpert::onMatchResult(const ZBTableMirror::Update& message) {
    const int them = ZBGameInfo::otherOf(getMyIndex());
    const int32_t folder = message.folder, action = message.info.action;
    const int32_t cards[2] = {message.info.player1Card, message.info.player2Card};
    if (action == kActionFold && folder == them) {
        const int call = getMirror().minBetOf(them);
        opponentModel.observe(ZBOpponentModel::situationOf(call), ZBOpponentModel::kFold);
        if (node >= 0 && table.tree(config).node(node).player != mySeat &&
            table.tree(config).node(node).end == ZBMatchTree::End::kNone)
            theirMoves.push_back({node, 0});
    }
    if (action == kActionFold && folder == getMyIndex()) spent += pendingCost;
    const int32_t mine = cards[getMyIndex() == 0 ? 0 : 1];
    const int32_t theirs = cards[getMyIndex() == 0 ? 1 : 0];
    const bool shown =
        mine >= 0 && mine < ZBCardRank::kDeckSize && theirs >= 0 && theirs < ZBCardRank::kDeckSize;
    // What the opponent's moves gave away: reckoned from the signal it had,
    // which the count as it stood before these cards were shown tells.
    float given = 0;
    if (shown && !table.empty()) {
        std::array<int, ZBCardCount::kRanks> unseen{};
        for (int r = 0; r < ZBCardCount::kRanks; ++r) unseen[size_t(r)] = getCardCount().unseen(r);
        --unseen[size_t(ZBCardRank::getCardNum(mine))];
        ++unseen[size_t(ZBCardRank::getCardNum(theirs))];
        const int mineRank = ZBCardRank::getCardNum(mine);
        const int signal =
            table.signalOf(mineRank, ZBStrategyTable::showdownChance(unseen, mineRank));
        for (const TableMove& t : theirMoves)
            given += table.mixValue(config, t.node, signal) -
                     table.value(config, t.node, signal, t.move);
    }
    node = lastOwnNode = -1;
    // Its own card, shown at last, is the card the opponent saw.
    if (!shown) {
        opponentModel.forgetMatch();
        return;
    }
    opponentModel.learn(ZBCardRank::getCardNum(mine));
    opponentModel.addToBudget(given - spent);
    theirMoves.clear();
    spent = pendingCost = 0;
    if (ZBOpponentMemory* memory = getOpponentMemory()) memory->save(opponentName, opponentModel);
}

ZBAIExpert::RankOdds ZBAIExpert::ownCardOdds() const {
    RankOdds fit{};
    for (int rank = 0; rank < ZBCardCount::kRanks; ++rank)
        fit[rank] = opponentModel.likelihoodOfMatch(rank);
    return getCardCount().ownCardOdds(fit);
}

int ZBAIExpert::currentSignal() const {
    const int32_t opponentCard = getGameInfo().cardOf(ZBGameInfo::otherOf(getMyIndex()));
    return table.signalOf(ZBCardRank::getCardNum(opponentCard),
                          ZBStrategyTable::showdownChance(getCardCount(), opponentCard));
}

int ZBAIExpert::calcBetAction(int& amount) {
    const int opponentCard = getGameInfo().cardOf(ZBGameInfo::otherOf(getMyIndex()));
    if (opponentCard < 0 || opponentCard >= ZBCardRank::kDeckSize) return kDecisionCall;
    int at = node;
    if (at >= 0) {
        const ZBMatchTree::Node& n = table.tree(config).node(at);
        if (n.end != ZBMatchTree::End::kNone || n.player != mySeat) at = -1;
    }
    if (at < 0) at = lastOwnNode;
    // Off the table (no table, or a match it lost track of): the model's move.
    if (at < 0) return modelsBestMove(amount);
    lastOwnNode = at;
    pendingCost = 0;
    const ZBMatchTree::Node& n = table.tree(config).node(at);
    const int signal = currentSignal();
    const float share = deviation();
    if (share > 0 && float(lrand48() % kDeviationSteps) < share * float(kDeviationSteps)) {
        const int decision = modelsBestMove(amount);
        // Its cost: how far the table move it comes nearest falls short of
        // the table's mix, by the table's values.
        int move = decision == kDecisionFold ? 0 : 1;
        if (decision == kDecisionRaise) {
            const int child = table.tree(config).childForBet(at, amount, getMirror().myCallAmount(),
                                                             getMinBetCoin(), getMaxBetCoin(),
                                                             getMirror().getPot());
            for (int m = 0; m < n.moveCount; ++m)
                if (n.children[m] == child) move = m;
        }
        pendingCost = table.mixValue(config, at, signal) - table.value(config, at, signal, move);
        return decision;
    }
    const uint8_t* weights = table.weights(config, at, signal);
    int pick = int(lrand48() % ZBStrategyTable::kWeightTotal);
    int move = 0;
    while (move < n.moveCount - 1 && pick >= weights[move]) pick -= weights[move++];
    return playMove(n.moves[move], amount);
}

int ZBAIExpert::amountOf(ZBMatchTree::Move move) const {
    const int minimum = getMinBetCoin(), maximum = getMaxBetCoin();
    if (move == ZBMatchTree::kMinimum || maximum <= minimum) return minimum;
    const int call = getMirror().myCallAmount();
    const int pot = getMirror().getPot();
    const int size = ZBMatchTree::amountOf(move, call, minimum, maximum, pot);
    // A raise the table has no room for here goes all in.
    return size > minimum ? size : maximum;
}

int ZBAIExpert::playMove(ZBMatchTree::Move move, int& amount) const {
    if (move == ZBMatchTree::kFold) return kDecisionFold;
    const int size = amountOf(move);
    if (size <= getMinBetCoin()) return kDecisionCall;
    amount = size;
    return kDecisionRaise;
}

int ZBAIExpert::modelsBestMove(int& amount) const {
    const ZBBetPlanner::Spot spot = ZBBetPlanner::spotOf(getGameInfo(), getMyIndex());
    const ZBBetPlanner::Worth& worth = worthFor(spot.myChips);
    const ZBBetPlanner::Values values =
        ZBBetPlanner::evaluate(spot, ownCardOdds(), opponentModel, worth);
    const auto best = std::max_element(values.bets.begin(), values.bets.end());
    if (values.fold > *best) return kDecisionFold;
    const int index = int(best - values.bets.begin());
    if (index == 0) return kDecisionCall;
    amount = spot.minimum + index;
    return kDecisionRaise;
}
