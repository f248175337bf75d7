// The rules of one game as plain data: where the game and its match stand,
// what each player may do now, and steps that apply a move and return the
// events that follow. It keeps no clock, writes no text and draws no random
// number of its own: the server paces the steps and writes the messages,
// and the steps that shuffle or draw are handed the game's random source.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "game/ZBCardType.h"
#include "game/ZBGameInfo.h"
#include "game/ZBGameTypes.h"

class ZBTable {
  public:
    static constexpr int32_t kSeats = 2;             // users 0 and 1 play; others only watch
    static constexpr int32_t kPairsPerStack = 27;    // matches dealt from one shuffled stack
    static constexpr int32_t kShuffleSwaps = 100;    // swaps of two random positions
    static constexpr int32_t kChooseFirstCards = 2;  // face-down cards, one of them the joker

    // The game's random source: the next number of the sequence (lrand48).
    using Random = std::function<long()>;

    // Where the game stands; decides which moves and steps apply, so that a
    // match is dealt once and settled once.
    enum class Phase : uint8_t {
        kOpening,       // no match yet: before the offer, or the offer out and no pick
        kAwaitingDeal,  // a match set up; waiting for both players to ask for the deal
        kDealDue,       // both asked: deal() is the next step
        kBetting,       // dealt; bets and folds are taken from the betting player
        kShowdownDue,   // the bets are level: showdown() is the next step
        kMatchOver,     // decided: nextMatch() is the next step
        kGameOver,      // one player has no chips and no pot is carried
    };

    // What a step led to, for the server to tell the players.
    struct Event {
        enum Kind : uint8_t {
            kOffer,        // the choose-first cards are out; value is the joker's position
            kFirstChosen,  // user picked card value; winner bets first; the first match is set up
            kDealDue,      // both players asked for the deal
            kDeal,         // the match is dealt (state kGameStatePlaying)
            kTurn,         // user bet value; the turn passed (gameInfo.action: bets level or not)
            kShowdownDue,  // the bets are level after a bet of value chips
            kMatchResult,  // winner took the match (kNoUser: a draw), folder folded
                           // (kNoUser: a showdown), penalty chips paid for an ace
            kNextMatch,    // the next match is set up: antes paid, cards laid
            kGameOver,     // winner won the game
        };
        Kind kind;
        int32_t user = kNoUser;
        // kOffer: the joker's position; kFirstChosen: the card picked; kTurn,
        // kShowdownDue: the coin.
        int32_t value = 0;
        int32_t winner = kNoUser;
        int32_t folder = kNoUser;
        int32_t penalty = 0;
    };

    // The events of one step, in the order they happened (at most two).
    class Events {
      public:
        void push(const Event& event) { items_[size_++] = event; }
        size_t size() const { return size_; }
        bool empty() const { return size_ == 0; }
        const Event& operator[](size_t i) const { return items_[i]; }
        const Event* begin() const { return items_.data(); }
        const Event* end() const { return items_.data() + size_; }
        // The first event of that kind, or null.
        const Event* find(Event::Kind kind) const;

      private:
        std::array<Event, 2> items_{};
        size_t size_ = 0;
    };

    // How a fold settles: who takes the match and the chips an ace costs.
    struct FoldOutcome {
        int32_t winner;
        int32_t penalty;
    };

    // --- the rules of a snapshot, for anyone holding one -----------------

    // The chips that would level the bets (0 when they are level), not capped
    // by what the player holds. userIndex 0 is user 0, any other user 1.
    static int32_t callAmount(const ZBGameInfo& info, int32_t userIndex);
    // The smallest bet allowed: the call, but at least 1 at the opening of a
    // match (antes of 1 each, or a carried pot), and never above maxBet.
    static int32_t minBet(const ZBGameInfo& info, int32_t userIndex);
    // The largest bet allowed: the smaller of the player's chips and what
    // the opponent could still match; never below 0.
    static int32_t maxBet(const ZBGameInfo& info, int32_t userIndex);
    // The chips a player holding an ace pays for folding: 10, or all the
    // chips in hand if fewer. Read before the fold is settled.
    static int32_t acePenalty(const ZBGameInfo& info, int32_t folder);
    // The same for a player holding chipsInHand. In line: the computer
    // players and the solver weigh it in their innermost loops.
    static int32_t acePenalty(int32_t chipsInHand) {
        return std::max(0, std::min(kAcePenalty, chipsInHand));
    }
    // What a fold means by the folder's rank: a joker wins the match for the
    // folder, an ace loses it and pays acePenalty, anything else loses it.
    // In line, for the same innermost loops.
    enum class FoldKind { kPlain, kAce, kJoker };
    static constexpr FoldKind foldKind(int32_t folderRank) {
        return folderRank == ZBCardRank::kJokerRank ? FoldKind::kJoker
               : folderRank == ZBCardRank::kAceRank ? FoldKind::kAce
                                                    : FoldKind::kPlain;
    }
    // A fold by folder settled against the snapshot before it.
    static FoldOutcome foldOutcome(const ZBGameInfo& info, int32_t folder);
    // The showdown of the two cards: 0 or 1 for the higher rank, kNoUser on
    // equal ranks.
    static int32_t showdownWinner(const ZBGameInfo& info);
    // A user who plays (0 or 1), as opposed to one who only watches.
    static bool isSeat(int32_t userIndex) { return userIndex == 0 || userIndex == 1; }

    // --- what may be done now ---------------------------------------------

    // The betting player while bets are taken, otherwise kNoUser (in the
    // opening either seat may pick; the steps in between are the dealer's).
    int32_t currentPlayer() const;
    // A pick is expected: the offer is out and no first player is chosen.
    bool isPickOpen() const;
    bool canPick(int32_t userIndex, int32_t selected) const;
    // It is userIndex's turn to bet or fold.
    bool isTurn(int32_t userIndex) const;
    bool canBet(int32_t userIndex, int32_t coin) const;
    bool canFold(int32_t userIndex) const { return isTurn(userIndex); }
    int32_t minBet(int32_t userIndex) const { return minBet(gameInfo, userIndex); }
    int32_t maxBet(int32_t userIndex) const { return maxBet(gameInfo, userIndex); }
    // Cards left in the stack after this match's deal.
    int32_t cardsLeft() const { return (kPairsPerStack - 1 - pairIndex) * 2; }

    // --- steps ------------------------------------------------------------
    // A step that does not apply now changes nothing and returns no events
    // (but an ask for the deal, which is noted in any phase).

    // A new stack: the 54 cards in order, then kShuffleSwaps swaps of two
    // positions drawn from random (first i, then j); back to pair 0.
    void shuffle(const Random& random);
    // Lays out the choose-first cards, the joker at random() mod 2. Events:
    // kOffer. Applies once, in the opening, with a stack to deal from.
    Events offer(const Random& random);
    // The pick of a choose-first card: finding the joker makes the picker
    // first, missing it the other seat. Sets up the first match at once
    // (antes of 1, 49 chips each, cards from pair pairIndex). Events:
    // kFirstChosen.
    Events pick(int32_t userIndex, int32_t selected);
    // The first match of the game with the first player chosen: 49 chips
    // each after antes of 1, the cards of pair pairIndex, both asks for the
    // deal still to come.
    void setUpFirstMatch();
    // The choose-first result is told: the game is on (kGameStatePlaying).
    // Nothing before the pick, nor once a deal has said so already.
    void announceFirst();
    // A player asks for the deal of the match set up; taken in any phase,
    // the flag counts once a match is set up. Events: kDealDue, once, when
    // the second of the two asks.
    Events request(int32_t userIndex);
    // Deals the match: the cards are shown. Events: kDeal.
    Events deal();
    // A bet within [minBet, maxBet] by the betting player: the turn passes.
    // Events: kTurn, then kShowdownDue when the bets are level.
    Events bet(int32_t userIndex, int32_t coin);
    // A fold by the betting player, settled at once. Events: kMatchResult.
    Events fold(int32_t userIndex);
    // The higher card takes the pot; equal ranks carry it over to the next
    // match. Events: kMatchResult.
    Events showdown();
    // After a match result has been told: the next pair (a new stack after
    // the 27th, drawn from random), then the end of the game when a player
    // has no chips and no pot is carried, else the next match set up (antes
    // only without a carried pot). Events: kGameOver or kNextMatch.
    Events nextMatch(const Random& random);

    // --- the game as data ---------------------------------------------------
    // Steps keep these consistent; a test or a client's mirror may set them.

    ZBGameInfo gameInfo;                 // the running match; stackCard is unused (cardsLeft)
    ZBGameState state = kGameStateNone;  // as the messages report it
    Phase phase = Phase::kOpening;
    int32_t joker = 0;                            // which choose-first card is the joker
    int32_t firstPlayer = -1;                     // who bets first in this match; -1 until picked
    int32_t pairIndex = 0;                        // the match's pair of the stack, 0 ... 26
    std::vector<int32_t> cardStack;               // the shuffled deck; empty until shuffled
    bool cardRequested[kSeats] = {false, false};  // asked for this match's deal

  private:
    // Sets the match's cards and betting player from pair pairIndex (the
    // first player gets the even position) and waits for both requests.
    void layPair();
    // Pays the pot and the carried chips to winner and empties both.
    void payPot(int32_t winner);
    // Ends the match: the winner bets first next (a draw keeps it).
    Events settle(int32_t winner, int32_t folder, int32_t penalty);
};
