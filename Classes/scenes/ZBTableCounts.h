// The five chip counts on the play table (both piles, both bets and the pot)
// and the labels that show them. A count changes one coin at a time, as each
// flying coin leaves or lands, so that the numbers always count the coins on
// their way.
#pragma once

#include <array>

namespace engine {
class Label;
}  // namespace engine

class ZBTableCounts {
  public:
    enum Place { kMyPile, kFriendPile, kMyBet, kFriendBet, kPot, kPlaces };

    // Starts place at count, shown by label (a child of the table; not
    // owned).
    void show(Place place, engine::Label* label, int count);
    int get(Place place) const { return counts[place]; }
    // Adds delta (0 to refresh) and shows the new count, kept within the
    // game's chips however many coins a run of texts moved.
    void change(Place place, int delta);

  private:
    std::array<engine::Label*, kPlaces> labels{};
    std::array<int, kPlaces> counts{};
};
