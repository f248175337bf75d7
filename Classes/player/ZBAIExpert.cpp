#include "ZBAIExpert.h"

#include <algorithm>
#include <cstdlib>

#include "ZBOpponentMemory.h"
#include "game/ZBBetLimits.h"
#include "game/ZBCardType.h"
#include "game/ZBJson.h"

namespace {
// The edge over its opponent the model's best move plays for
// (ZBBetPlanner::Worth): it never stakes the game on one match it is not
// sure of.
constexpr double kDrift = 0.12;
// Draws for the share of decisions that leave the table.
constexpr long kDeviationSteps = 1L << 16;
}  // namespace

ZBAIExpert* ZBAIExpert::create() {
    return engine::createAutoreleased<ZBAIExpert>();
}

bool ZBAIExpert::init() {
    if (!ZBAIBasic::init()) return false;
    cardCount.reset();
    opponentModel = ZBOpponentModel();
    opponentName.clear();
    node = lastOwnNode = -1;
    worthAtDeal = 0;
    return true;
}

float ZBAIExpert::deviationFor(float evidence, float winnings) {
    if (evidence <= 0 || winnings <= 0) return 0;
    return kMaxDeviation * evidence / (evidence + kEvidenceForHalf) * winnings /
           (winnings + kWinningsForHalf);
}

void ZBAIExpert::observeMessage(int32_t code, const rapidjson::Value& message) {
    switch (code) {
        case kServerCodeChooseFirst:
            onChooseFirst(message);
            break;
        case kServerCodeDrawCard:
            onDeal(message);
            break;
        case kServerCodeTurn: {
            int32_t bettor = -1, coin = 0;
            zbjson::readInt(message, "bet_player", bettor);
            zbjson::readInt(message, "bet_coin", coin);
            if (bettor == 0 || bettor == 1) onBet(bettor, coin);
            break;
        }
        case kServerCodeMatchResult:
            onMatchResult(message);
            break;
        default:
            break;
    }
}

void ZBAIExpert::onChooseFirst(const rapidjson::Value& message) {
    const rapidjson::Value* players = zbjson::findMember(message, "players");
    if (!players || !players->IsArray()) return;
    for (const rapidjson::Value& player : players->GetArray()) {
        int32_t index = -1;
        std::string name;
        if (zbjson::readInt(player, "index", index) && index != myIndex &&
            zbjson::readString(player, "name", name))
            opponentName = name;
    }
    ZBOpponentMemory* memory = ZBOpponentMemory::getCurrent();
    ZBOpponentModel kept;
    if (memory && memory->load(opponentName, kept)) opponentModel = kept;
}

void ZBAIExpert::onDeal(const rapidjson::Value& message) {
    int32_t stackCard = -1, opponentCard = -1, bettor = -1;
    int32_t chips[2] = {0, 0}, bets[2] = {0, 0}, carried = 0;
    zbjson::readInt(message, "stack_card", stackCard);
    zbjson::readInt(message, myIndex == 0 ? "player2" : "player1", opponentCard);
    zbjson::readInt(message, "betting_player", bettor);
    zbjson::readInt(message, "player1_chip", chips[0]);
    zbjson::readInt(message, "player2_chip", chips[1]);
    zbjson::readInt(message, "player1_bet", bets[0]);
    zbjson::readInt(message, "player2_bet", bets[1]);
    zbjson::readInt(message, "carried_chip", carried);
    cardCount.onDeal(stackCard, opponentCard);
    opponentModel.forgetMatch();
    config = table.empty()
                 ? 0
                 : table.configFor(bets[0] + bets[1] + carried, std::min(chips[0], chips[1]));
    node = table.empty() ? -1 : 0;
    lastOwnNode = -1;
    mySeat = bettor == myIndex ? 0 : 1;
    // A carried pot is half its own.
    const int me = myIndex == 0 ? 0 : 1;
    worthAtDeal = float(chips[me] + bets[me]) + 0.5f * float(carried);
}

void ZBAIExpert::onBet(int bettor, int coin) {
    const int them = ZBGameInfo::otherOf(myIndex);
    // The snapshot still shows the table the bet was made on.
    const int call = ZBBetLimits::getMinBetCoin(gameInfo, bettor);
    if (bettor == them)
        opponentModel.observe(ZBOpponentModel::situationOf(call),
                              ZBOpponentModel::moveOf(coin, call));
    if (node < 0) return;
    const ZBMatchTree& tree = table.tree(config);
    const int seat = bettor == myIndex ? mySeat : 1 - mySeat;
    const ZBMatchTree::Node& n = tree.node(node);
    if (n.end != ZBMatchTree::End::kNone || n.player != seat) {
        node = -1;  // the table and the tree no longer agree
        return;
    }
    const int other = ZBGameInfo::otherOf(bettor);
    const int child =
        tree.childForBet(node, coin, std::max(0, gameInfo.betOf(other) - gameInfo.betOf(bettor)),
                         call, ZBBetLimits::getMaxBetCoin(gameInfo, bettor),
                         gameInfo.betOf(0) + gameInfo.betOf(1) + gameInfo.carriedChip);
    // A raise past the tree's last one: the expert answers it as it
    // answered the last raise it faced.
    node = child >= 0 ? child : bettor == them ? lastOwnNode : -1;
}

void ZBAIExpert::onMatchResult(const rapidjson::Value& message) {
    const int them = ZBGameInfo::otherOf(myIndex);
    int32_t folder = kNoUser, action = 0, cards[2] = {-1, -1};
    zbjson::readInt(message, "fold_user", folder);
    zbjson::readInt(message, "action", action);
    zbjson::readInt(message, "player1", cards[0]);
    zbjson::readInt(message, "player2", cards[1]);
    if (action == kActionFold && folder == them) {
        const int call = ZBBetLimits::getMinBetCoin(gameInfo, them);
        opponentModel.observe(ZBOpponentModel::situationOf(call), ZBOpponentModel::kFold);
    }
    cardCount.see(cards[0]);
    cardCount.see(cards[1]);
    node = lastOwnNode = -1;
    // Its own card, shown at last, is the card the opponent saw.
    const int32_t mine = cards[myIndex == 0 ? 0 : 1];
    if (mine < 0 || mine >= ZBCardRank::kDeckSize) {
        opponentModel.forgetMatch();
        return;
    }
    opponentModel.learn(ZBCardRank::getCardNum(mine));
    int32_t chips = 0, carried = 0;
    zbjson::readInt(message, myIndex == 0 ? "player1_chip" : "player2_chip", chips);
    zbjson::readInt(message, "carried_chip", carried);
    opponentModel.addWinnings(float(chips) + 0.5f * float(carried) - worthAtDeal);
    if (ZBOpponentMemory* memory = ZBOpponentMemory::getCurrent())
        memory->save(opponentName, opponentModel);
}

ZBAIExpert::RankOdds ZBAIExpert::ownCardOdds() const {
    RankOdds odds{};
    float total = 0;
    for (int rank = 0; rank < ZBCardCount::kRanks; ++rank) {
        odds[rank] = float(cardCount.unseen(rank)) * opponentModel.likelihoodOfMatch(rank);
        total += odds[rank];
    }
    if (total <= 0) {
        // Nothing unseen fits what the opponent did: the count alone.
        for (int rank = 0; rank < ZBCardCount::kRanks; ++rank) {
            odds[rank] = float(cardCount.unseen(rank));
            total += odds[rank];
        }
    }
    for (float& o : odds) o = total > 0 ? o / total : 0;
    return odds;
}

int ZBAIExpert::currentSignal() const {
    const int32_t opponentCard = gameInfo.cardOf(ZBGameInfo::otherOf(myIndex));
    return table.signalOf(ZBCardRank::getCardNum(opponentCard),
                          ZBStrategyTable::showdownChance(cardCount, opponentCard));
}

int ZBAIExpert::calcBetAction(int& amount) {
    const int opponentCard = gameInfo.cardOf(ZBGameInfo::otherOf(myIndex));
    if (opponentCard < 0 || opponentCard >= ZBCardRank::kDeckSize) return kDecisionCall;
    int at = node;
    if (at >= 0) {
        const ZBMatchTree::Node& n = table.tree(config).node(at);
        if (n.end != ZBMatchTree::End::kNone || n.player != mySeat) at = -1;
    }
    if (at < 0) at = lastOwnNode;
    // Off the table (no table, or a match it lost track of): the model's move.
    if (at < 0) return exploitingMove(amount);
    lastOwnNode = at;
    const float share = deviation();
    if (share > 0 && float(lrand48() % kDeviationSteps) < share * float(kDeviationSteps))
        return exploitingMove(amount);
    const ZBMatchTree::Node& n = table.tree(config).node(at);
    const uint8_t* weights = table.weights(config, at, currentSignal());
    int pick = int(lrand48() % ZBStrategyTable::kWeightTotal);
    int move = 0;
    while (move < n.moveCount - 1 && pick >= weights[move]) pick -= weights[move++];
    return playMove(n.moves[move], amount);
}

int ZBAIExpert::playMove(ZBMatchTree::Move move, int& amount) const {
    if (move == ZBMatchTree::kFold) return kDecisionFold;
    if (move == ZBMatchTree::kMinimum) return kDecisionCall;
    const int them = ZBGameInfo::otherOf(myIndex);
    const int minimum = getMinBetCoin(), maximum = getMaxBetCoin();
    if (maximum <= minimum) return kDecisionCall;
    const int call = std::max(0, gameInfo.betOf(them) - gameInfo.betOf(myIndex));
    const int pot = gameInfo.betOf(0) + gameInfo.betOf(1) + gameInfo.carriedChip;
    const int size = ZBMatchTree::amountOf(move, call, minimum, maximum, pot);
    // A raise the table has no room for here goes all in.
    amount = size > minimum ? size : maximum;
    return kDecisionRaise;
}

int ZBAIExpert::exploitingMove(int& amount) const {
    const ZBBetPlanner::Spot spot = ZBBetPlanner::spotOf(gameInfo, myIndex);
    const ZBBetPlanner::Worth worth(kDrift, spot.myChips);
    const ZBBetPlanner::Values values =
        ZBBetPlanner::evaluate(spot, ownCardOdds(), opponentModel, worth);
    const auto best = std::max_element(values.bets.begin(), values.bets.end());
    if (values.fold > *best) return kDecisionFold;
    const int index = int(best - values.bets.begin());
    if (index == 0) return kDecisionCall;
    amount = spot.minimum + index;
    return kDecisionRaise;
}
