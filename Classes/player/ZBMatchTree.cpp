#include "ZBMatchTree.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {
// Raises as shares of the pot once the mover has called.
constexpr float kHalf = 0.5f, kWhole = 1.0f, kDouble = 2.0f;
}  // namespace

int ZBMatchTree::amountOf(Move move, int call, int minimum, int maximum, int pot) {
    float share = 0;
    switch (move) {
        case kFold:
            return 0;
        case kMinimum:
            return minimum;
        case kAllIn:
            return maximum > minimum ? maximum : -1;
        case kOneMore:
            return minimum + 1 < maximum ? minimum + 1 : -1;
        case kHalfPot:
            share = kHalf;
            break;
        case kPot:
            share = kWhole;
            break;
        case kTwoPots:
            share = kDouble;
            break;
    }
    const int amount = minimum + int(std::lround(share * float(pot + call)));
    return amount > minimum && amount < maximum ? amount : -1;
}

ZBMatchTree::ZBMatchTree(int pot, int room) : pot_(std::max(pot, 0)), room_(std::max(room, 0)) {
    nodes_.reserve(512);
    build(0, 0, 0, 0);
}

int ZBMatchTree::build(int player, int bets, int put0, int put1) {
    const int index = int(nodes_.size());
    nodes_.emplace_back();
    Node n;
    n.player = player;
    n.bets = bets;
    n.put[0] = put0;
    n.put[1] = put1;
    const int mine = player == 0 ? put0 : put1, theirs = player == 0 ? put1 : put0;
    const int call = theirs - mine;
    const int maximum = room_ - mine;
    // The opening asks for a chip at least; afterwards the call.
    const int minimum = std::min(call > 0 ? call : 1, maximum);
    const int pot = pot_ + put0 + put1;
    n.decision = decisions_++;
    for (int m = 0; m < kMoves; ++m) {
        const Move move = Move(m);
        if (move > kMinimum && bets >= kMaxBets) break;
        const int amount = amountOf(move, call, minimum, maximum, pot);
        if (amount < 0) continue;
        // Raises that come out the same are one move.
        if (move > kMinimum && amount <= n.amounts[n.moveCount - 1]) continue;
        n.moves[n.moveCount] = move;
        n.amounts[n.moveCount] = amount;
        ++n.moveCount;
    }
    moveSlots_ += n.moveCount;
    for (int i = 0; i < n.moveCount; ++i) {
        int child = 0;
        if (n.moves[i] == kFold) {
            child = int(nodes_.size());
            nodes_.emplace_back();
            nodes_.back().end = End::kFold;
            nodes_.back().folder = player;
            nodes_.back().put[0] = put0;
            nodes_.back().put[1] = put1;
        } else {
            const int p0 = put0 + (player == 0 ? n.amounts[i] : 0);
            const int p1 = put1 + (player == 1 ? n.amounts[i] : 0);
            if (p0 == p1) {
                child = int(nodes_.size());
                nodes_.emplace_back();
                nodes_.back().end = End::kShowdown;
                nodes_.back().put[0] = p0;
                nodes_.back().put[1] = p1;
            } else {
                child = build(1 - player, bets + 1, p0, p1);
            }
        }
        n.children[i] = child;
    }
    nodes_[size_t(index)] = n;
    return index;
}

int ZBMatchTree::childForBet(int index, int coin, int call, int minimum, int maximum,
                             int pot) const {
    const Node& n = node(index);
    int best = -1;
    float bestDistance = 0;
    for (int i = 0; i < n.moveCount; ++i) {
        if (n.moves[i] == kFold) continue;
        if (n.moves[i] == kMinimum) {
            if (coin <= minimum) return n.children[i];
            continue;
        }
        // A raise the real table has no room for stands for all in.
        int amount = amountOf(n.moves[i], call, minimum, maximum, pot);
        if (amount < 0) amount = std::max(maximum, minimum + 1);
        const float distance = std::fabs(std::log(float(coin - minimum) / float(amount - minimum)));
        if (best < 0 || distance < bestDistance) {
            best = n.children[i];
            bestDistance = distance;
        }
    }
    return best;
}
