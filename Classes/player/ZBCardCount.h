// The cards of the running stack that the table has shown a player: every
// card dealt face up to the opponent and both cards of every match result.
// What is left unseen is the player's own hidden card and the rest of the
// stack, counted by rank.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

class ZBCardCount {
  public:
    static constexpr int kRanks = 14;  // 0 for the jokers, 1 for a two up to 13 for an ace
    using RankOdds = std::array<float, kRanks>;

    ZBCardCount() { reset(); }

    // Forgets every card: a new, full stack.
    void reset();
    // A deal with stackCard cards left after it, showing the opponent's card.
    // A count above the last one means the server has shuffled a new stack.
    void onDeal(int32_t stackCard, int32_t opponentCard);
    // A card shown on the table; unknown values and cards already seen are
    // ignored.
    void see(int32_t card);

    // Cards of this rank not seen since the stack was shuffled.
    int unseen(int rank) const { return unseenByRank[rank]; }
    int unseenTotal() const { return unseenCount; }
    // Whether a card has not been seen; false for a value that is no card.
    bool isUnseen(int32_t card) const { return card >= 0 && card < kDeckSize && !seen[card]; }
    // The cards not seen, in order of their values.
    std::vector<int32_t> unseenCards() const;

    // The chance of each rank for the player's own hidden card: the unseen
    // cards of a rank, each weighed by how well that rank fits what the
    // opponent did (fit), or the count alone where no unseen rank fits.
    RankOdds ownCardOdds(const RankOdds& fit) const;

  private:
    static constexpr int kDeckSize = 54;
    std::array<bool, kDeckSize> seen{};
    std::array<int, kRanks> unseenByRank{};
    int unseenCount = 0;
    int32_t lastStackCard = -1;
};
