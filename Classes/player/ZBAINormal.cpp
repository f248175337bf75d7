#include "ZBAINormal.h"

#include <algorithm>
#include <cstdlib>

#include "game/ZBCardType.h"

namespace {
// The random factor is (draw mod kFactorSteps) / kFactorSteps + kFactorBase,
// in [0.5, 1.5); the raise divisor is 1 + (draw mod kDivisorSteps).
constexpr long kFactorSteps = 10000;
constexpr double kFactorBase = 0.5;
constexpr long kDivisorSteps = 4;
// Fractions of the limit the decisions are measured against.
constexpr double kRaiseBelow = 0.5;  // unfavourable: raise only while my bet is below this
constexpr double kRaiseShare = 0.8;  // unfavourable: raise by up to this share, less my bet
constexpr double kFoldAbove = 1.5;   // favourable: fold when my bet or the minimum is above
constexpr double kCallAbove = 0.7;   // favourable: call when the minimum is above
constexpr int kCarriedMinimums = 4;  // unfavourable: call a large minimum if the pot carries more
}  // namespace

ZBAINormal* ZBAINormal::create() {
    return engine::createAutoreleased<ZBAINormal>();
}

bool ZBAINormal::init() {
    if (!ZBAIBasic::init()) return false;
    myName = "CPU";
    return true;
}

int ZBAINormal::calcBetAction(int& amount) {
    int decision = kDecisionCall;
    const ZBGameInfo& gameInfo = getGameInfo();
    const int myIndex = getMyIndex();
    const int opponentCard = gameInfo.cardOf(ZBGameInfo::otherOf(myIndex));
    const int myBet = gameInfo.betOf(myIndex);
    const int myChip = gameInfo.chipOf(myIndex);
    const int stake = std::min(myChip + myBet, kStakeCap);
    const int opponentRank = ZBCardRank::getCardNum(opponentCard);
    if (opponentRank == ZBCardRank::kJokerRank) return kDecisionCall;

    // The cards not yet seen but the opponent's own, by how they rank
    // against it.
    int lower = 0;
    for (int rank = ZBCardRank::kJokerRank; rank < opponentRank; ++rank)
        lower += getCardStackCount(rank);
    const int sameRank = getCardStackCount(opponentRank);
    const int higher = getCardCount().unseenTotal() - lower - sameRank;
    const int equal = sameRank - (isInCardStack(opponentCard) ? 1 : 0);
    const int total = higher + equal + lower;
    // Only the opponent's card left in the list: nothing to reckon with.
    if (total == 0) return kDecisionCall;
    const float pWin = static_cast<float>(higher) / static_cast<float>(total);
    const float pDraw = static_cast<float>(equal) / static_cast<float>(total);
    const float pLose = static_cast<float>(lower) / static_cast<float>(total);

    const float factor = static_cast<float>(
        static_cast<double>(lrand48() % kFactorSteps) / double(kFactorSteps) + kFactorBase);
    const int minimum = getMinBetCoin();
    const int maximum = getMaxBetCoin();
    auto raise = [&](int base) {
        const int divisor = 1 + static_cast<int>(lrand48() % kDivisorSteps);
        amount = std::min(std::max(base / divisor, minimum), maximum);
        return kDecisionRaise;
    };

    if (pLose > pWin) {
        float product = static_cast<float>(stake) * pWin;
        product = product * pWin;
        product = product * factor;
        const int limit = static_cast<int>(product);
        if (myBet > limit) decision = kDecisionFold;
        if (minimum > limit)
            return gameInfo.carriedChip > kCarriedMinimums * minimum ? kDecisionCall
                                                                     : kDecisionFold;
        if (myBet < kRaiseBelow * limit)
            return raise(static_cast<int>(kRaiseShare * limit - myBet));
        return decision;
    }
    const float pNotLose = pWin + pDraw;
    float product = static_cast<float>(stake) * pNotLose;
    product = product * pNotLose;
    product = product * factor;
    const int limit = static_cast<int>(product);
    if (myBet > kFoldAbove * limit || minimum > kFoldAbove * limit) return kDecisionFold;
    if (minimum > kCallAbove * limit) return kDecisionCall;
    return raise(limit - myBet);
}
