// The table as one player sees it, kept from the server's messages: the one
// reader of those messages, which the controller, the computer players and
// the play scene all read instead of working the rules out again. It holds
// a ZBTable set from the messages (the player's own card hidden until the
// match result), so every rule it answers is the table's own. decode checks
// a message against the game and works out what it changes without
// changing anything; apply makes the change, so that a player can still look
// at the table as it was while it takes in what a message says.
#pragma once

#include <cstdint>
#include <string>

#include "ZBCardCount.h"
#include "ZBServerMessage.h"
#include "game/ZBGameInfo.h"
#include "game/ZBGameTypes.h"
#include "game/ZBTable.h"

class ZBTableMirror {
  public:
    // The seat, the opponent, who bets first and who won: what the messages
    // say about the players.
    struct Seats {
        // Until the messages say otherwise: no seat, nobody first, no winner.
        int32_t myIndex = -1;
        int32_t opponentIndex = -1;
        int32_t firstPlayer = kNoUser;
        int32_t winUser = kNoUser;
    };

    // One server message, read and checked: the table after it, and the
    // members that tell what happened. Only the members of its kind are
    // set; the rest keep their defaults.
    struct Update {
        int32_t code = -1;            // the ZBServerCode
        const char* kind = "";        // the message's name, for a report
        const char* fault = nullptr;  // why no server of this game sends it; null when one does
        ZBGameInfo info;              // the snapshot after the message
        Seats seats;                  // the players after it
        ZBTable::Phase phase = ZBTable::Phase::kOpening;  // where the match stands after it
        bool hasState = false;                            // the message's "state", a known state
        ZBGameState state = kGameStateNone;
        // Choose-first offer: the joker's position, and the opponent's name
        // when an entry of "players" gives one fit to show.
        int32_t joker = 0;
        bool hasPlayers = false;
        bool namesOpponent = false;
        std::string opponentName;
        // Choose-first result: who picked which card.
        int32_t picker = kNoUser;
        int32_t selected = 0;
        // Turn: who bet, and the chips he put in.
        int32_t bettor = kNoUser;
        int32_t coin = 0;
        // Match result: the winner (kNoUser for a draw), the folder (kNoUser
        // for a showdown), whether he folded holding an ace and the chips
        // that cost him. Finish: the winner of the game.
        int32_t winner = kNoUser;
        int32_t folder = kNoUser;
        bool aceFold = false;
        int32_t penalty = 0;
    };

    // Whom the mirror believes. The other device's server is just another
    // copy of the game, one that may have been changed: what it says is
    // checked against the game's ranges. A server in this process is the
    // game itself: what it says is taken as it comes.
    enum class Source { kChecked, kTrusted };

    // A table before any message, in seat myIndex until a message says
    // otherwise (-1 for none).
    explicit ZBTableMirror(int32_t myIndex = -1, Source source = Source::kChecked)
        : checked(source == Source::kChecked) {
        seats.myIndex = myIndex;
    }

    // Reads the message into update, a fresh one; false when it is no server message at
    // all (no integer "server_code", or a code the game does not know), and
    // then there is nothing to act on. From a checked source, a message
    // whose numbers are out of the game's range, or whose chips do not
    // follow from the match so far, has a fault and must not be applied.
    bool decode(const ZBServerMessage& message, Update& update) const;
    // Takes the table after an update without a fault: the snapshot, the
    // players, the opponent's name and the count of the cards shown.
    void apply(const Update& update);

    // --- the table now ------------------------------------------------------
    // The table as far as a player knows it: the snapshot, the state last
    // reported, the phase of the match and the joker's position.
    const ZBTable& getTable() const { return table; }
    const ZBGameInfo& getGameInfo() const { return table.gameInfo; }
    const Seats& getSeats() const { return seats; }
    int32_t getMyIndex() const { return seats.myIndex; }
    const std::string& getOpponentName() const { return opponentName; }
    // The cards shown so far of the running stack.
    const ZBCardCount& getCardCount() const { return count; }
    // A computer player keeps the count by its own rules as well (a new
    // stack when it has seen every card).
    ZBCardCount& cardCount() { return count; }

    // Chips in hand and in this match's pot, of user seat (0 or 1).
    int32_t chipsOf(int32_t seat) const { return getGameInfo().chipOf(seat); }
    int32_t betOf(int32_t seat) const { return getGameInfo().betOf(seat); }
    // The pot carried over from drawn showdowns, and everything at stake:
    // both bets and the carried pot.
    int32_t getCarried() const { return getGameInfo().carriedChip; }
    int32_t getPot() const;
    // What seat must add to level the bets (0 when they are level or he is
    // ahead).
    int32_t callAmountOf(int32_t seat) const { return ZBTable::callAmount(getGameInfo(), seat); }
    // The smallest and largest bet seat may make now (whoever's turn it is).
    int32_t minBetOf(int32_t seat) const { return table.minBet(seat); }
    int32_t maxBetOf(int32_t seat) const { return table.maxBet(seat); }
    // Whether it is seat's turn to bet or fold, and whether a bet of coin
    // chips is one he may make now.
    bool isTurnOf(int32_t seat) const { return table.isTurn(seat); }
    bool canBet(int32_t seat, int32_t coin) const { return table.canBet(seat, coin); }
    // What folding now would cost seat beyond his bet: the ace-fold penalty
    // when he holds an ace. A player knows only the opponent's card, so for
    // his own seat this is 0 until the match result shows it.
    int32_t foldPenaltyOf(int32_t seat) const;

    // The same for the player himself.
    int32_t myChips() const { return chipsOf(seats.myIndex); }
    int32_t myBet() const { return betOf(seats.myIndex); }
    int32_t theirChips() const { return chipsOf(ZBGameInfo::otherOf(seats.myIndex)); }
    int32_t theirBet() const { return betOf(ZBGameInfo::otherOf(seats.myIndex)); }
    int32_t getMinBetCoin() const { return minBetOf(seats.myIndex); }
    int32_t getMaxBetCoin() const { return maxBetOf(seats.myIndex); }
    int32_t myCallAmount() const { return callAmountOf(seats.myIndex); }
    bool isMyTurn() const { return isTurnOf(seats.myIndex); }

    // How the last match ended, from its result: the winner (kNoUser for a
    // draw), the folder (kNoUser for a showdown), whether he folded an ace
    // and the chips that cost him. Cleared by the next deal.
    struct MatchEnd {
        int32_t winner = kNoUser;
        int32_t folder = kNoUser;
        bool aceFold = false;
        int32_t penalty = 0;
    };
    const MatchEnd& getLastMatch() const { return lastMatch; }

  private:
    bool checked;
    ZBTable table;
    Seats seats;
    std::string opponentName;
    ZBCardCount count;
    MatchEnd lastMatch;
};
