// What the play table tells the player's statistics: each match's outcome
// and pot, the game's end, and a game cut short by a lost link, all under
// the opponent's key, into the store the platform lent the table. A table
// without a key or a store counts nothing.
#pragma once

#include <functional>
#include <string>
#include <utility>

class ZBStatistics;
class ZBStatisticsStore;

class ZBTableStatistics {
  public:
    // opponent: the ZBStatistics key; empty for none. store: not owned, and
    // it must outlive this; null for none.
    explicit ZBTableStatistics(std::string opponent = "", ZBStatisticsStore* store = nullptr)
        : opponent(std::move(opponent)), store(store) {}

    const std::string& getOpponent() const { return opponent; }
    // The opponent is the computer (it picks against a clock).
    bool againstComputer() const;

    // A match the player won (mine), lost or drew (drawn), with the pot at
    // stake.
    void match(bool drawn, bool mine, int pot) const;
    void game(bool won) const;
    // The link was lost before the game had a winner.
    void abandoned() const;

  private:
    // The record changed, where there is one to change.
    void update(const std::function<void(ZBStatistics&)>& change) const;

    std::string opponent;
    ZBStatisticsStore* store;
};
