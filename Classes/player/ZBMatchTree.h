// The betting of one match as a tree of a few moves a turn: fold, the
// minimum, a raise by one chip, raises of half the pot, the pot and two
// pots, and all in. The
// solver that computes the expert's strategy and the expert that plays it
// build the same tree from the same two numbers, so a table of the solver's
// move probabilities is read node for node by the player.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class ZBMatchTree {
  public:
    // Moves, in the order a node lists them.
    enum Move : uint8_t { kFold, kMinimum, kOneMore, kHalfPot, kPot, kTwoPots, kAllIn };
    static constexpr int kMoves = 7;
    // Bets that leave the bets unequal, the opening one included; after the
    // last of them the player to answer folds or calls.
    static constexpr int kMaxBets = 4;

    enum class End : uint8_t { kNone, kFold, kShowdown };

    struct Node {
        int player = 0;       // to move: 0 the first bettor, 1 the other
        int bets = 0;         // bets so far that left the bets unequal
        int put[2] = {0, 0};  // chips each has added since the opening
        End end = End::kNone;
        int folder = -1;    // for End::kFold
        int decision = -1;  // index among the decision nodes, -1 for an end
        int moveCount = 0;
        Move moves[kMoves] = {};
        int amounts[kMoves] = {};  // chips each move adds (0 for a fold)
        int children[kMoves] = {};
    };

    // The chips a move adds, on a table where the mover needs call chips to
    // call, may add minimum to maximum, and pot chips lie on the table (bets
    // and carried pot); -1 when the move is not one it can make there (a
    // raise that does not exceed the minimum, or no room for one).
    static int amountOf(Move move, int call, int minimum, int maximum, int pot);

    // A match that opens with pot chips on the table (the antes, or a
    // carried pot) where each player may still add room chips.
    ZBMatchTree(int pot, int room);

    int getPot() const { return pot_; }
    int getRoom() const { return room_; }
    const std::vector<Node>& nodes() const { return nodes_; }
    const Node& node(int index) const { return nodes_[size_t(index)]; }
    int decisionCount() const { return decisions_; }
    // Sum of moveCount over the decision nodes: the size of a strategy.
    int moveSlots() const { return moveSlots_; }

    // The child of the move among node's that best matches a bet of coin
    // chips on the real table (call, minimum, maximum and pot as for
    // amountOf): the minimum for coin at most the minimum, else the raise
    // whose amount there is nearest in ratio. -1 when node has no raise and
    // coin is one.
    int childForBet(int index, int coin, int call, int minimum, int maximum, int pot) const;

  private:
    int build(int player, int bets, int put0, int put1);

    int pot_, room_;
    int decisions_ = 0, moveSlots_ = 0;
    std::vector<Node> nodes_;
};
