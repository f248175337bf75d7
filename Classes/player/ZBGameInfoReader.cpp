#include "ZBGameInfoReader.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string>

namespace {
// The state is read beside the fields, under a bit of its own.
constexpr unsigned kStateBit = 1u << 10;
static_assert(ZBGameInfoReader::kAction < kStateBit, "the state's bit is no field's");

struct FieldKey {
    constexpr FieldKey(unsigned f, const char* k, int32_t ZBGameInfo::*m)
        : field(f), key(k), length(std::char_traits<char>::length(k)), member(m) {}
    unsigned field;
    const char* key;
    size_t length;
    int32_t ZBGameInfo::*member;  // null for the state
};

constexpr FieldKey kFieldKeys[] = {
    {ZBGameInfoReader::kPlayer1, "player1", &ZBGameInfo::player1Card},
    {ZBGameInfoReader::kPlayer2, "player2", &ZBGameInfo::player2Card},
    {ZBGameInfoReader::kStackCard, "stack_card", &ZBGameInfo::stackCard},
    {ZBGameInfoReader::kPlayer1Chip, "player1_chip", &ZBGameInfo::player1Chip},
    {ZBGameInfoReader::kPlayer2Chip, "player2_chip", &ZBGameInfo::player2Chip},
    {ZBGameInfoReader::kCarriedChip, "carried_chip", &ZBGameInfo::carriedChip},
    {ZBGameInfoReader::kPlayer1Bet, "player1_bet", &ZBGameInfo::player1Bet},
    {ZBGameInfoReader::kPlayer2Bet, "player2_bet", &ZBGameInfo::player2Bet},
    {ZBGameInfoReader::kBettingPlayer, "betting_player", &ZBGameInfo::bettingPlayer},
    {ZBGameInfoReader::kAction, "action", &ZBGameInfo::action},
    {kStateBit, "state", nullptr},
};
constexpr size_t kShortestKey = 4, kLongestKey = 16;  // bytes: a key fits two words

// Where a name of 4 to 16 bytes is looked for: a slot picked by its seventh
// byte (its last, when shorter) and its last byte, which sets every key
// apart. A member is then compared with one key at most.
constexpr size_t kSlots = 32;
constexpr size_t slotOf(const char* name, size_t length) {
    const unsigned pick = static_cast<unsigned char>(name[length < 7 ? length - 1 : 6]);
    const unsigned last = static_cast<unsigned char>(name[length - 1]);
    return (pick * 5 + last) % kSlots;
}
constexpr uint8_t kNoKey = 0xff;
constexpr auto kBySlot = [] {
    std::array<uint8_t, kSlots> keys{};
    for (uint8_t& key : keys) key = kNoKey;
    for (size_t i = 0; i < std::size(kFieldKeys); ++i)
        keys[slotOf(kFieldKeys[i].key, kFieldKeys[i].length)] = uint8_t(i);
    return keys;
}();
// Every key fits two words and has a slot of its own.
constexpr bool slotsApart() {
    for (size_t i = 0; i < std::size(kFieldKeys); ++i) {
        if (kFieldKeys[i].length < kShortestKey || kFieldKeys[i].length > kLongestKey) return false;
        if (kBySlot[slotOf(kFieldKeys[i].key, kFieldKeys[i].length)] != i) return false;
    }
    return true;
}
static_assert(slotsApart(), "keys of 4 to 16 bytes, each in a slot of its own");

// A key of 4 to 16 bytes as two words: its first and last eight (or four)
// bytes, which may overlap. With the length they tell keys apart.
struct KeyWords {
    uint64_t head = 0, tail = 0;
    bool operator==(const KeyWords& o) const { return head == o.head && tail == o.tail; }
};
KeyWords wordsOf(const char* text, size_t length) {
    KeyWords w;
    if (length >= 8) {
        std::memcpy(&w.head, text, 8);
        std::memcpy(&w.tail, text + length - 8, 8);
    } else {
        uint32_t head = 0, tail = 0;
        std::memcpy(&head, text, 4);
        std::memcpy(&tail, text + length - 4, 4);
        w.head = head;
        w.tail = tail;
    }
    return w;
}

// What a member's name is checked against in its slot, all in one place: a
// field of 0 (an empty slot) is never wanted.
struct Slot {
    KeyWords words;
    size_t length = 0;
    unsigned field = 0;
    int32_t ZBGameInfo::*member = nullptr;  // null for the state
};
const std::array<Slot, kSlots>& slots() {
    static const auto table = [] {
        std::array<Slot, kSlots> table{};
        for (const FieldKey& f : kFieldKeys)
            table[slotOf(f.key, f.length)] =
                Slot{wordsOf(f.key, f.length), f.length, f.field, f.member};
        return table;
    }();
    return table;
}
}  // namespace

void ZBGameInfoReader::read(const rapidjson::Value& message, unsigned fields, ZBGameInfo& info,
                            ZBGameState* state) {
    const std::array<Slot, kSlots>& bySlot = slots();
    if (!message.IsObject()) return;
    const unsigned wanted = state ? fields | kStateBit : fields & ~kStateBit;
    // One pass over the members; only a wanted key is compared, with the key
    // of its slot. The first member of a key counts, as for a single read.
    unsigned seen = 0;
    for (const auto& member : message.GetObject()) {
        const size_t length = member.name.GetStringLength();
        if (length < kShortestKey || length > kLongestKey) continue;
        const char* name = member.name.GetString();
        const Slot& slot = bySlot[slotOf(name, length)];
        if (!(wanted & slot.field) || slot.length != length ||
            !(wordsOf(name, length) == slot.words))
            continue;
        if (!(seen & slot.field) && member.value.IsInt()) {
            if (slot.member) {
                info.*slot.member = member.value.GetInt();
            } else {
                *state = static_cast<ZBGameState>(member.value.GetInt());
            }
        }
        seen |= slot.field;
        if ((seen & wanted) == wanted) return;
    }
}
