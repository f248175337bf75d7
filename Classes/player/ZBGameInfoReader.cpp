#include "ZBGameInfoReader.h"

namespace {
struct FieldKey {
    ZBGameInfoReader::Field field;
    const char* key;
    int32_t ZBGameInfo::*member;
};

constexpr FieldKey kFieldKeys[] = {
    {ZBGameInfoReader::kPlayer1, "player1", &ZBGameInfo::player1Card},
    {ZBGameInfoReader::kPlayer2, "player2", &ZBGameInfo::player2Card},
    {ZBGameInfoReader::kStackCard, "stack_card", &ZBGameInfo::stackCard},
    {ZBGameInfoReader::kPlayer1Chip, "player1_chip", &ZBGameInfo::player1Chip},
    {ZBGameInfoReader::kPlayer2Chip, "player2_chip", &ZBGameInfo::player2Chip},
    {ZBGameInfoReader::kPlayer1Bet, "player1_bet", &ZBGameInfo::player1Bet},
    {ZBGameInfoReader::kPlayer2Bet, "player2_bet", &ZBGameInfo::player2Bet},
    {ZBGameInfoReader::kCarriedChip, "carried_chip", &ZBGameInfo::carriedChip},
    {ZBGameInfoReader::kBettingPlayer, "betting_player", &ZBGameInfo::bettingPlayer},
    {ZBGameInfoReader::kAction, "action", &ZBGameInfo::action},
};
}  // namespace

void ZBGameInfoReader::read(const rapidjson::Value& message, unsigned fields, ZBGameInfo& info) {
    for (const FieldKey& f : kFieldKeys) {
        if (fields & f.field) zbjson::readInt(message, f.key, info.*f.member);
    }
}
