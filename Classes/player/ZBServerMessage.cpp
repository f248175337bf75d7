#include "ZBServerMessage.h"

#include <cstring>

#include "game/ZBJson.h"

namespace {
constexpr int kNoMember = -1;
constexpr int kPlayers = -2;  // "players", read apart

// Whether a name of the key's length is the key. Names of one length mostly
// differ in their first or last byte ("player1_bet", "server_code"), which
// are looked at before the whole.
template <size_t N>
bool is(const char* name, const char (&key)[N]) {
    return name[0] == key[0] && name[N - 2] == key[N - 2] && std::memcmp(name, key, N - 1) == 0;
}

// The member a top-level name stands for: a switch on its length, then on
// the names of that length.
int memberOf(const char* name, size_t length) {
    switch (length) {
        case 5:
            if (is(name, "state")) return ZBServerMessage::kState;
            if (is(name, "joker")) return ZBServerMessage::kJoker;
            break;
        case 6:
            if (is(name, "action")) return ZBServerMessage::kAction;
            break;
        case 7:
            if (is(name, "player1")) return ZBServerMessage::kPlayer1;
            if (is(name, "player2")) return ZBServerMessage::kPlayer2;
            if (is(name, "players")) return kPlayers;
            break;
        case 8:
            if (is(name, "bet_coin")) return ZBServerMessage::kBetCoin;
            if (is(name, "win_user")) return ZBServerMessage::kWinUser;
            break;
        case 9:
            if (is(name, "fold_user")) return ZBServerMessage::kFoldUser;
            break;
        case 10:
            if (is(name, "user_index")) return ZBServerMessage::kUserIndex;
            if (is(name, "stack_card")) return ZBServerMessage::kStackCard;
            if (is(name, "bet_player")) return ZBServerMessage::kBetPlayer;
            break;
        case 11:
            if (is(name, "server_code")) return ZBServerMessage::kServerCode;
            if (is(name, "player1_bet")) return ZBServerMessage::kPlayer1Bet;
            if (is(name, "player2_bet")) return ZBServerMessage::kPlayer2Bet;
            break;
        case 12:
            if (is(name, "player1_chip")) return ZBServerMessage::kPlayer1Chip;
            if (is(name, "player2_chip")) return ZBServerMessage::kPlayer2Chip;
            if (is(name, "carried_chip")) return ZBServerMessage::kCarriedChip;
            if (is(name, "first_player")) return ZBServerMessage::kFirstPlayer;
            break;
        case 14:
            if (is(name, "betting_player")) return ZBServerMessage::kBettingPlayer;
            if (is(name, "selected_index")) return ZBServerMessage::kSelectedIndex;
            break;
        default:
            break;
    }
    return kNoMember;
}
}  // namespace

// The reading pass: RapidJSON's events, checked by the JSON layer, land in
// the message's fields. Depth 1 is the message's own members; "players" is
// an array (depth 2) of objects (depth 3) with "name" and "index".
class ZBServerMessageReading {
  public:
    explicit ZBServerMessageReading(ZBServerMessage& message) : m(message) {}

    bool Null() { return other(); }
    bool Bool(bool) { return other(); }
    bool Int(int value) { return integer(value); }
    bool Uint(unsigned value) {
        return value <= unsigned(INT32_MAX) ? integer(int32_t(value)) : other();
    }
    bool Int64(int64_t) { return other(); }
    bool Uint64(uint64_t) { return other(); }
    bool Double(double) { return other(); }
    bool String(const char* text, rapidjson::SizeType length, bool) {
        if (depth == 3 && player && playerMember == kName && !player->hasName) {
            player->hasName = true;
            player->name.assign(text, length);
        }
        return other();
    }
    bool Key(const char* name, rapidjson::SizeType length, bool) {
        if (depth == 1) {
            member = memberOf(name, length);
            // The first member of a name counts.
            if (member >= 0 && (seen >> member) & 1u) member = kNoMember;
            if (member == kPlayers && seenPlayers) member = kNoMember;
        } else if (depth == 3 && player) {
            playerMember = length == 4 && std::memcmp(name, "name", 4) == 0    ? kName
                           : length == 5 && std::memcmp(name, "index", 5) == 0 ? kIndex
                                                                               : kNoMember;
        }
        return true;
    }
    bool StartObject() {
        ++depth;
        if (depth == 1) root = true;
        if (depth == 2) take();
        if (depth == 3 && inPlayers) {
            m.players_.emplace_back();
            player = &m.players_.back();
        }
        playerMember = kNoMember;
        return true;
    }
    bool EndObject(rapidjson::SizeType) {
        if (depth == 3) player = nullptr;
        --depth;
        return true;
    }
    bool StartArray() {
        ++depth;
        if (depth == 2) {
            if (member == kPlayers) {
                inPlayers = true;
                m.hasPlayers_ = true;
            }
            take();
        }
        playerMember = kNoMember;
        return true;
    }
    bool EndArray(rapidjson::SizeType) {
        if (depth == 2) inPlayers = false;
        --depth;
        return true;
    }

    bool isObject() const { return root; }

  private:
    enum { kName, kIndex };
    bool integer(int32_t value) {
        if (depth == 1 && member >= 0) {
            m.values_[member] = value;
            m.present_ |= 1u << member;
        } else if (depth == 3 && player && playerMember == kIndex && !player->hasIndex) {
            player->hasIndex = true;
            player->index = value;
        }
        return other();
    }
    // A value of any kind ends its member.
    bool other() {
        if (depth == 1) take();
        if (depth == 3) playerMember = kNoMember;
        return true;
    }
    void take() {
        if (member >= 0) seen |= 1u << member;
        if (member == kPlayers) seenPlayers = true;
        member = kNoMember;
    }

    ZBServerMessage& m;
    int depth = 0;
    int member = kNoMember;
    int playerMember = kNoMember;
    uint32_t seen = 0;
    bool seenPlayers = false;
    bool inPlayers = false;
    bool root = false;
    ZBServerMessage::Player* player = nullptr;
};

bool ZBServerMessage::read(std::string& text) {
    present_ = 0;
    hasPlayers_ = false;
    players_.clear();
    ZBServerMessageReading reading(*this);
    if (zbjson::readInPlace(text, reading) && reading.isObject()) return true;
    present_ = 0;
    hasPlayers_ = false;
    players_.clear();
    return false;
}
