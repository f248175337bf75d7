#include "ZBCardCount.h"

#include "game/ZBCardType.h"

namespace {
constexpr int kJokers = 2;
constexpr int kSuits = 4;
}  // namespace

void ZBCardCount::reset() {
    seen.fill(false);
    unseenByRank.fill(kSuits);
    unseenByRank[ZBCardRank::kJokerRank] = kJokers;
    unseenCount = ZBCardRank::kDeckSize;
    lastStackCard = -1;
}

void ZBCardCount::onDeal(int32_t stackCard, int32_t opponentCard) {
    if (stackCard > lastStackCard) reset();
    lastStackCard = stackCard;
    see(opponentCard);
}

void ZBCardCount::see(int32_t card) {
    if (card < 0 || card >= ZBCardRank::kDeckSize || seen[card]) return;
    seen[card] = true;
    --unseenByRank[ZBCardRank::getCardNum(card)];
    --unseenCount;
}

std::vector<int32_t> ZBCardCount::unseenCards() const {
    std::vector<int32_t> cards;
    for (int32_t card = 0; card < ZBCardRank::kDeckSize; ++card)
        if (!seen[card]) cards.push_back(card);
    return cards;
}

ZBCardCount::RankOdds ZBCardCount::ownCardOdds(const RankOdds& fit) const {
    RankOdds odds{};
    float total = 0;
    for (int rank = 0; rank < kRanks; ++rank) {
        odds[rank] = float(unseenByRank[rank]) * fit[rank];
        total += odds[rank];
    }
    if (total <= 0) {
        for (int rank = 0; rank < kRanks; ++rank) {
            odds[rank] = float(unseenByRank[rank]);
            total += odds[rank];
        }
    }
    for (float& o : odds) o = total > 0 ? o / total : 0;
    return odds;
}
