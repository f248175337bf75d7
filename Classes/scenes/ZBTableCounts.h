// The five chip counts on the play table (both piles, both bets and the pot)
// and the labels that show them. The numbers are the table's, as the
// connection's mirror of it last said (tell), less what the table has moved
// that has not flown yet: a count changes only one coin at a time, as each
// flying coin leaves or lands, and once every coin has flown it is the
// table's again, as it is at the latest when the table is cleared (settle).
// The scene keeps no count of its own, only its coins on the way.
#pragma once

#include <array>

namespace engine {
class Label;
}  // namespace engine

class ZBTableCounts {
  public:
    enum Place { kMyPile, kFriendPile, kMyBet, kFriendBet, kPot, kPlaces };
    using Places = std::array<int, kPlaces>;

    // What the table holds before it has said anything: each player's
    // chips in his pile.
    ZBTableCounts();

    // The label (a child of the table; not owned) showing place.
    void show(Place place, engine::Label* label);
    // What the table holds now. Nothing shown changes: the difference is on
    // its way until coins move it.
    void tell(const Places& table);
    // The count shown.
    int get(Place place) const;
    // A coin (or delta coins; negative to take away, 0 to refresh) shown
    // arriving at place.
    void change(Place place, int delta);
    // Nothing is on its way any more (the table is cleared): every count
    // shows the table's, also where coins moved less than the table did.
    void settle();

  private:
    void refresh(Place place);

    std::array<engine::Label*, kPlaces> labels{};
    Places told{};
    Places onTheWay{};
};
