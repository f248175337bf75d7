// The snapshot of one match, copied by value from the server to the players.
#pragma once

#include <cstdint>

struct ZBGameInfo {
    int32_t player1Card = -1;  // card of user 0; -1 while hidden or not dealt
    int32_t player2Card = -1;  // card of user 1
    int32_t stackCard = -1;    // cards left in the stack after the deal; -1 unknown
    int32_t player1Chip = 0;   // chips in hand, user 0
    int32_t player2Chip = 0;
    int32_t player1Bet = 0;  // chips put into this match's pot, user 0
    int32_t player2Bet = 0;
    int32_t carriedChip = 0;    // pot carried over from drawn showdowns
    int32_t bettingPlayer = 0;  // whose turn it is
    int32_t action = 0;         // what the last betting step led to

    void clear() { *this = ZBGameInfo(); }

    // A user's seat: user 0 is "player1", any other index "player2".
    int32_t& cardOf(int32_t userIndex) { return userIndex == 0 ? player1Card : player2Card; }
    int32_t& chipOf(int32_t userIndex) { return userIndex == 0 ? player1Chip : player2Chip; }
    int32_t& betOf(int32_t userIndex) { return userIndex == 0 ? player1Bet : player2Bet; }
    int32_t cardOf(int32_t userIndex) const { return userIndex == 0 ? player1Card : player2Card; }
    int32_t chipOf(int32_t userIndex) const { return userIndex == 0 ? player1Chip : player2Chip; }
    int32_t betOf(int32_t userIndex) const { return userIndex == 0 ? player1Bet : player2Bet; }
    // The other seat of a two-player match.
    static int32_t otherOf(int32_t userIndex) { return userIndex == 0 ? 1 : 0; }
};
