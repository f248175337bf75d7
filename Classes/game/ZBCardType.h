// Card identities as they travel on the wire, and their rank.
#pragma once

#include <cstdint>

// 0 and 1 are the jokers; 2 + 13 * suit + step for the others (suits clubs,
// diamonds, hearts, spades; steps 0 for a two up to 12 for an ace).
enum ZBCardType : int32_t {
    kCardJokerBlack = 0,
    kCardJokerRed = 1,
    kCardClubs2 = 2,
    kCardClubsAce = 14,
    kCardDiamonds2 = 15,
    kCardHearts2 = 28,
    kCardHeartsAce = 40,
    kCardSpades2 = 41,
    kCardSpadesAce = 53,
    kCardBack = 54,  // the face-down picture; never dealt
};

// The rank function shared by the rules and the card view (ZBCard derives
// from this so that ZBCard::getCardNum is this very function).
struct ZBCardRank {
    static constexpr int32_t kDeckSize = 54;
    static constexpr int32_t kAceRank = 13;
    static constexpr int32_t kJokerRank = 0;

    // 0 for the jokers, 1 for a two up to 13 for an ace. In line: the card
    // counts call it for every card of the stack.
    static constexpr int32_t getCardNum(int32_t type) {
        return type < kCardClubs2 ? kJokerRank : (type - kCardClubs2) % 13 + 1;
    }
};
