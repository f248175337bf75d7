// One server message as the players read it: every member the controller
// and the computer players use, taken from the text in a single reading pass
// straight into these fields (no document is built). A member that is
// missing, or whose value is not a 32-bit integer (a string for a player's
// name), leaves its field unset; the first member of a name counts.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class ZBServerMessage {
  public:
    // The integer members, named after their wire keys.
    enum Member : unsigned {
        kServerCode,     // "server_code"
        kState,          // "state"
        kJoker,          // "joker"
        kUserIndex,      // "user_index"
        kSelectedIndex,  // "selected_index"
        kFirstPlayer,    // "first_player"
        kPlayer1,        // "player1": user 0's card
        kPlayer2,        // "player2": user 1's card
        kStackCard,      // "stack_card"
        kPlayer1Chip,    // "player1_chip"
        kPlayer2Chip,    // "player2_chip"
        kPlayer1Bet,     // "player1_bet"
        kPlayer2Bet,     // "player2_bet"
        kBettingPlayer,  // "betting_player"
        kCarriedChip,    // "carried_chip"
        kBetCoin,        // "bet_coin"
        kBetPlayer,      // "bet_player"
        kAction,         // "action"
        kWinUser,        // "win_user"
        kFoldUser,       // "fold_user"
        kMemberCount
    };
    // One entry of "players"; an entry that is not an object has neither.
    struct Player {
        bool hasName = false, hasIndex = false;
        std::string name;
        int32_t index = 0;
    };

    // Reads a text the reader owns, where it lies (the text is changed).
    // False, with nothing to act on, unless it is a JSON object the game's
    // JSON layer accepts (see zbjson::readInPlace).
    bool read(std::string& text);

    // Whether the member is there as an integer.
    bool has(Member member) const { return (present_ >> member) & 1u; }
    // Sets out to the member when it is there as an integer; otherwise out
    // is unchanged. Returns whether it was set.
    bool get(Member member, int32_t& out) const {
        if (!has(member)) return false;
        out = values_[member];
        return true;
    }
    // Sets out when the member is there; a missing one leaves it unchanged.
    template <typename Enum>
    bool getAs(Member member, Enum& out) const {
        if (!has(member)) return false;
        out = static_cast<Enum>(values_[member]);
        return true;
    }
    // Whether "players" is an array, and its entries in order.
    bool hasPlayers() const { return hasPlayers_; }
    const std::vector<Player>& getPlayers() const { return players_; }

  private:
    friend class ZBServerMessageReading;

    int32_t values_[kMemberCount] = {};
    uint32_t present_ = 0;  // one bit per member
    bool hasPlayers_ = false;
    std::vector<Player> players_;
};
