// Helpers shared by the player-side tests: server message texts built from a
// few members, and a look inside command texts.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <utility>

#include "game/ZBGameInfo.h"
#include "game/ZBJson.h"
#include "support/Snapshot.h"

namespace zbtest {

using Members = std::initializer_list<std::pair<const char*, int32_t>>;

// {"server_code":code, ...members} as compact JSON.
inline std::string serverMessage(int32_t code, Members members) {
    zbjson::ObjectWriter text;
    text.add("server_code", code);
    for (const auto& [key, value] : members) text.add(key, value);
    return text.finish();
}

// A deal (code 2) as the server sends it to user myIndex: the opponent's
// card under its key, then the counts of the snapshot.
inline std::string dealMessage(int myIndex, int32_t opponentCard, const ZBGameInfo& info) {
    return serverMessage(2, {{myIndex == 0 ? "player2" : "player1", opponentCard},
                             {"stack_card", info.stackCard},
                             {"player1_chip", info.player1Chip},
                             {"player2_chip", info.player2Chip},
                             {"player1_bet", info.player1Bet},
                             {"player2_bet", info.player2Bet},
                             {"betting_player", info.bettingPlayer},
                             {"carried_chip", info.carriedChip},
                             {"state", 2}});
}

// The "command" of a command text and one of its "params", or -1.
inline std::string commandName(const std::string& text) {
    rapidjson::Document document;
    zbjson::parse(text, document);
    std::string name;
    zbjson::readString(document, "command", name);
    return name;
}
inline int32_t commandParam(const std::string& text, const char* key) {
    rapidjson::Document document;
    zbjson::parse(text, document);
    int32_t value = -1;
    if (const rapidjson::Value* params = zbjson::findMember(document, "params"))
        zbjson::readInt(*params, key, value);
    return value;
}

// Sets the state of lrand48 so that its next two draws are exactly first
// (below 2^31) and a value congruent to second modulo modulus. lrand48 is the LCG
// X' = (a X + c) mod 2^48 returning X' >> 17, so the state before a draw
// follows from the one after it by inverting a.
inline void primeRandom(long first, long second, long modulus) {
    constexpr uint64_t a = 0x5DEECE66DULL, c = 0xB, mask = (1ULL << 48) - 1;
    uint64_t inverse = a;  // Newton's iteration for a^-1 mod 2^64
    for (int i = 0; i < 6; ++i) inverse *= 2 - a * inverse;
    for (uint64_t low = 0; low < (1u << 17); ++low) {
        const uint64_t after = (uint64_t(first) << 17) | low;
        if ((((a * after + c) & mask) >> 17) % modulus != uint64_t(second % modulus)) continue;
        const uint64_t before = (inverse * (after - c)) & mask;
        unsigned short state[3] = {static_cast<unsigned short>(before),
                                   static_cast<unsigned short>(before >> 16),
                                   static_cast<unsigned short>(before >> 32)};
        seed48(state);
        return;
    }
    ADD_FAILURE() << "no lrand48 state gives " << first << " then " << second << " mod " << modulus;
}

}  // namespace zbtest
