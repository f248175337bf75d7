#include "ZBGameInfoReader.h"

#include <cstdint>

namespace {
struct FieldMember {
    unsigned field;
    ZBServerMessage::Member member;
    int32_t ZBGameInfo::*value;
};

constexpr FieldMember kFieldMembers[] = {
    {ZBGameInfoReader::kPlayer1, ZBServerMessage::kPlayer1, &ZBGameInfo::player1Card},
    {ZBGameInfoReader::kPlayer2, ZBServerMessage::kPlayer2, &ZBGameInfo::player2Card},
    {ZBGameInfoReader::kStackCard, ZBServerMessage::kStackCard, &ZBGameInfo::stackCard},
    {ZBGameInfoReader::kPlayer1Chip, ZBServerMessage::kPlayer1Chip, &ZBGameInfo::player1Chip},
    {ZBGameInfoReader::kPlayer2Chip, ZBServerMessage::kPlayer2Chip, &ZBGameInfo::player2Chip},
    {ZBGameInfoReader::kPlayer1Bet, ZBServerMessage::kPlayer1Bet, &ZBGameInfo::player1Bet},
    {ZBGameInfoReader::kPlayer2Bet, ZBServerMessage::kPlayer2Bet, &ZBGameInfo::player2Bet},
    {ZBGameInfoReader::kCarriedChip, ZBServerMessage::kCarriedChip, &ZBGameInfo::carriedChip},
    {ZBGameInfoReader::kBettingPlayer, ZBServerMessage::kBettingPlayer, &ZBGameInfo::bettingPlayer},
    {ZBGameInfoReader::kAction, ZBServerMessage::kAction, &ZBGameInfo::action},
};
}  // namespace

void ZBGameInfoReader::read(const ZBServerMessage& message, unsigned fields, ZBGameInfo& info,
                            ZBGameState* state) {
    for (const FieldMember& f : kFieldMembers) {
        if (fields & f.field) message.get(f.member, info.*f.value);
    }
    if (state) readState(message, *state);
}
