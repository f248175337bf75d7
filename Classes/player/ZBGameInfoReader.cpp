#include "ZBGameInfoReader.h"

#include <array>
#include <cstdint>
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
constexpr size_t kLongestKey = 16;
constexpr auto kByLength = [] {
    std::array<SameLength, kLongestKey + 1> spans{};
    for (size_t i = 0; i < std::size(kFieldKeys); ++i) {
        SameLength& span = spans[kFieldKeys[i].length];
        if (span.count == 0) span.first = uint8_t(i);
        ++span.count;
    }
    return spans;
}();
// The table lists keys of one length next to each other, as kByLength needs.
constexpr bool groupedByLength() {
    for (size_t i = 0; i < std::size(kFieldKeys); ++i) {
        const SameLength& span = kByLength[kFieldKeys[i].length];
        if (i < span.first || i >= size_t(span.first + span.count)) return false;
    }
    return true;
}
static_assert(groupedByLength(), "keep the keys of one length together");
}  // namespace

void ZBGameInfoReader::read(const rapidjson::Value& message, unsigned fields, ZBGameInfo& info) {
    if (!message.IsObject()) return;
    // One pass over the members, each looked up among the keys of its
    // length; the first member of a key counts, as for a single read.
    unsigned seen = 0;
    for (const auto& member : message.GetObject()) {
        const size_t length = member.name.GetStringLength();
        if (length > kLongestKey) continue;
        const SameLength span = kByLength[length];
        for (size_t i = span.first; i < size_t(span.first + span.count); ++i) {
            const FieldKey& f = kFieldKeys[i];
            if (!zbjson::isKey(member.name, f.key, f.length)) continue;
            if ((fields & f.field) && !(seen & f.field) && member.value.IsInt())
                info.*f.member = member.value.GetInt();
            seen |= f.field;
            break;
        }
        if ((seen & fields) == fields) return;
    }
}
