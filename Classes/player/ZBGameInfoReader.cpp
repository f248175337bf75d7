#include "ZBGameInfoReader.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string>

namespace {
struct FieldKey {
    constexpr FieldKey(ZBGameInfoReader::Field f, const char* k, int32_t ZBGameInfo::*m)
        : field(f), key(k), length(std::char_traits<char>::length(k)), member(m) {}
    ZBGameInfoReader::Field field;
    const char* key;
    size_t length;
    int32_t ZBGameInfo::*member;
};

// Keys of one length stand together (see kByLength).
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
};

// The keys by length: kFieldKeys[first] ... [first + count - 1] have it.
struct SameLength {
    uint8_t first = 0, count = 0;
};
constexpr size_t kShortestKey = 4, kLongestKey = 16;  // bytes: a key fits two words
// The state's key, of a length no field's key has.
constexpr char kStateKey[] = "state";
constexpr size_t kStateKeyLength = sizeof(kStateKey) - 1;
constexpr auto kByLength = [] {
    std::array<SameLength, kLongestKey + 1> spans{};
    for (size_t i = 0; i < std::size(kFieldKeys); ++i) {
        SameLength& span = spans[kFieldKeys[i].length];
        if (span.count == 0) span.first = uint8_t(i);
        ++span.count;
    }
    return spans;
}();
// The table lists keys of one length next to each other, as kByLength needs,
// and every key fits two words.
constexpr bool groupedByLength() {
    for (size_t i = 0; i < std::size(kFieldKeys); ++i) {
        if (kFieldKeys[i].length < kShortestKey || kFieldKeys[i].length > kLongestKey) return false;
        const SameLength& span = kByLength[kFieldKeys[i].length];
        if (i < span.first || i >= size_t(span.first + span.count)) return false;
    }
    return true;
}
static_assert(groupedByLength(), "keys of one length together, each of 4 to 16 bytes");
static_assert(kByLength[kStateKeyLength].count == 0, "no field's key as long as the state's");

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
}  // namespace

void ZBGameInfoReader::read(const rapidjson::Value& message, unsigned fields, ZBGameInfo& info,
                            ZBGameState* state) {
    static const auto keyWords = [] {
        std::array<KeyWords, std::size(kFieldKeys)> words;
        for (size_t i = 0; i < words.size(); ++i)
            words[i] = wordsOf(kFieldKeys[i].key, kFieldKeys[i].length);
        return words;
    }();
    static const KeyWords stateWords = wordsOf(kStateKey, kStateKeyLength);
    if (!message.IsObject()) return;
    // One pass over the members, each looked up among the keys of its
    // length; the first member of a key counts, as for a single read.
    unsigned seen = 0;
    bool stateSeen = state == nullptr;
    for (const auto& member : message.GetObject()) {
        const size_t length = member.name.GetStringLength();
        if (length == kStateKeyLength) {
            if (!stateSeen && wordsOf(member.name.GetString(), length) == stateWords) {
                if (member.value.IsInt()) *state = static_cast<ZBGameState>(member.value.GetInt());
                stateSeen = true;
            }
        } else if (length >= kShortestKey && length <= kLongestKey) {
            const SameLength span = kByLength[length];
            const KeyWords words =
                span.count ? wordsOf(member.name.GetString(), length) : KeyWords{};
            for (size_t i = span.first; i < size_t(span.first + span.count); ++i) {
                if (!(words == keyWords[i])) continue;
                const FieldKey& f = kFieldKeys[i];
                if ((fields & f.field) && !(seen & f.field) && member.value.IsInt())
                    info.*f.member = member.value.GetInt();
                seen |= f.field;
                break;
            }
        }
        if ((seen & fields) == fields && stateSeen) return;
    }
}
