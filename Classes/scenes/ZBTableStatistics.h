// What the play table tells the player's statistics: each match's outcome
// and pot, the game's end, and a game cut short by a lost link, all under
// the opponent's key. A table without a key counts nothing.
#pragma once

#include <string>
#include <utility>

class ZBTableStatistics {
  public:
    // opponent: the ZBStatistics key; empty for none.
    explicit ZBTableStatistics(std::string opponent = "") : opponent(std::move(opponent)) {}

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
    std::string opponent;
};
