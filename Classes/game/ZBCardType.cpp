/*
 * Turns a card number into its rank: 14 gives 12 % 13 + 1 = 13, and 15 starts again at 1.
 */
#include "ZBCardType.h"

int32_t ZBCardRank::getCardNum(int32_t type) {
    if (type < kCardClubs2) return kJokerRank;
    return (type - kCardClubs2) % 13 + 1;
}
