// Copies the members of a server message into a match snapshot. The
// controller and the computer player each read a different subset of the
// same members; this is the one table of which member fills which field.
#pragma once

#include "ZBServerMessage.h"
#include "game/ZBGameInfo.h"
#include "game/ZBGameTypes.h"

class ZBGameInfoReader {
  public:
    ZBGameInfoReader() = delete;

    // One bit per ZBGameInfo field, named after its wire key.
    enum Field : unsigned {
        kPlayer1 = 1u << 0,        // "player1"
        kPlayer2 = 1u << 1,        // "player2"
        kStackCard = 1u << 2,      // "stack_card"
        kPlayer1Chip = 1u << 3,    // "player1_chip"
        kPlayer2Chip = 1u << 4,    // "player2_chip"
        kPlayer1Bet = 1u << 5,     // "player1_bet"
        kPlayer2Bet = 1u << 6,     // "player2_bet"
        kCarriedChip = 1u << 7,    // "carried_chip"
        kBettingPlayer = 1u << 8,  // "betting_player"
        kAction = 1u << 9,         // "action"
    };
    // The chips and bets of both players and the carried pot.
    static constexpr unsigned kChipsAndBets =
        kPlayer1Chip | kPlayer2Chip | kPlayer1Bet | kPlayer2Bet | kCarriedChip;

    // Copies every field named in fields whose member the message holds as
    // an integer; missing members leave the field as it was. Given a state,
    // sets it as readState does.
    static void read(const ZBServerMessage& message, unsigned fields, ZBGameInfo& info,
                     ZBGameState* state = nullptr);

    // The wire key of the opponent's card for a player: "player2" for user 0,
    // "player1" otherwise.
    static Field opponentCard(int myIndex) { return myIndex == 0 ? kPlayer2 : kPlayer1; }

    // A deal as a player sees it: the snapshot cleared (the player's own card
    // stays -1), then the opponent's card, the stack, chips, bets and whose
    // turn it is; and the state, when given one.
    static void readDeal(const ZBServerMessage& message, int myIndex, ZBGameInfo& info,
                         ZBGameState* state = nullptr) {
        info.clear();
        read(message, opponentCard(myIndex) | kStackCard | kChipsAndBets | kBettingPlayer, info,
             state);
    }
    // The "state" member, when it is an integer; otherwise state is unchanged.
    static void readState(const ZBServerMessage& message, ZBGameState& state) {
        message.getAs(ZBServerMessage::kState, state);
    }
};
