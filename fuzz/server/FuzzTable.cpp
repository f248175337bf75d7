// Drives a bare table state with arbitrary moves and steps, in and out of
// turn and phase, and checks after each what must always hold: a step that
// does not apply changes nothing, the legality questions agree with the
// steps, the chips stay whole and never go below zero, every match is dealt
// once and settled once, and each phase goes with its reported state.
//
// The input: operations of one byte each with their arguments: bits 0-3 the
// step, bits 4-5 the user (0, 1, a watcher or -1), bits 6-7 how a bet is
// sized. The numbers the shuffle and the offer draw are input bytes too.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "FuzzFailure.h"
#include "FuzzInput.h"
#include "game/ZBCardType.h"
#include "game/ZBTable.h"

namespace {
using zbfuzz::fail;
using Event = ZBTable::Event;
using Phase = ZBTable::Phase;

constexpr int64_t kTotalChips = 2 * kStartChips;

// Mostly small numbers around the bet range, now and then a wide one.
int32_t number(FuzzInput& in) {
    const uint8_t b = in.byte();
    if (b < 200) return int32_t(b) - 20;
    const uint32_t high = in.byte();
    const uint32_t low = in.byte();
    return static_cast<int32_t>(high << 24 | low << 8);
}

bool sameTable(const ZBTable& a, const ZBTable& b) {
    return std::memcmp(&a.gameInfo, &b.gameInfo, sizeof(ZBGameInfo)) == 0 && a.state == b.state &&
           a.phase == b.phase && a.joker == b.joker && a.firstPlayer == b.firstPlayer &&
           a.pairIndex == b.pairIndex && a.cardStack == b.cardStack &&
           a.cardRequested[0] == b.cardRequested[0] && a.cardRequested[1] == b.cardRequested[1];
}

void checkTable(const ZBTable& table) {
    const ZBGameInfo& info = table.gameInfo;
    if (!table.cardStack.empty()) {
        std::vector<int32_t> sorted = table.cardStack;
        std::sort(sorted.begin(), sorted.end());
        for (int32_t i = 0; i < ZBCardRank::kDeckSize; ++i) {
            if (sorted.size() != size_t(ZBCardRank::kDeckSize) || sorted[size_t(i)] != i)
                fail("the stack is not the deck");
        }
    }
    if (table.pairIndex < 0 || table.pairIndex >= ZBTable::kPairsPerStack)
        fail("pair outside the stack");
    if (table.firstPlayer == -1) {
        if (table.phase != Phase::kOpening) fail("a match without a first player");
        return;
    }
    if (!ZBTable::isSeat(table.firstPlayer)) fail("a watcher bets first");
    const int32_t parts[] = {info.player1Chip, info.player2Chip, info.player1Bet, info.player2Bet,
                             info.carriedChip};
    int64_t sum = 0;
    for (int32_t part : parts) {
        if (part < 0) fail("a negative chip count");
        sum += part;
    }
    if (sum != kTotalChips) fail("the chips do not add up to 100");
    if (info.player1Card == info.player2Card) fail("one card dealt to both");
    switch (table.phase) {
        case Phase::kBetting: {
            if (table.state != kGameStatePlaying) fail("betting outside play");
            const int32_t bettor = table.currentPlayer();
            if (!ZBTable::isSeat(bettor)) fail("nobody's turn");
            if (table.minBet(bettor) > table.maxBet(bettor)) fail("an empty bet range");
            // The turn is with the one behind, or with either on level bets.
            if (ZBTable::callAmount(info, ZBGameInfo::otherOf(bettor)) != 0)
                fail("the turn is with the player ahead");
            if (table.minBet(bettor) > std::max(ZBTable::callAmount(info, bettor), 1))
                fail("the least bet is more than the call");
            break;
        }
        case Phase::kMatchOver:
            if (table.state != kGameStateMatchResult) fail("a result not reported");
            if (info.player1Bet != 0 || info.player2Bet != 0) fail("bets left after a result");
            break;
        case Phase::kGameOver:
            if (table.state != kGameStateFinish) fail("an end not reported");
            if (info.carriedChip != 0 || (info.player1Chip != 0 && info.player2Chip != 0))
                fail("a game over with chips on both sides");
            break;
        case Phase::kOpening:
            fail("back to the opening");
            break;
        default:
            break;
    }
}

// Checks what a step said against the table before and after it.
void checkEvents(const ZBTable::Events& events, const ZBTable& before, const ZBTable& after,
                 int& dealsSinceResult) {
    if (events.empty()) {
        if (!sameTable(before, after)) fail("a step that did not apply changed the table");
        return;
    }
    for (const Event& event : events) {
        switch (event.kind) {
            case Event::kDeal:
                if (++dealsSinceResult > 1) fail("dealt twice");
                break;
            case Event::kMatchResult: {
                if (dealsSinceResult != 1) fail("settled twice or never dealt");
                dealsSinceResult = 0;
                if (event.penalty < 0 || event.penalty > kAcePenalty) fail("a wrong penalty");
                const bool ace = ZBTable::isSeat(event.folder) &&
                                 ZBCardRank::getCardNum(before.gameInfo.cardOf(event.folder)) ==
                                     ZBCardRank::kAceRank;
                if (event.penalty > 0 && !ace) fail("a penalty without an ace");
                break;
            }
            case Event::kNextMatch:
            case Event::kGameOver:
                if (before.phase != Phase::kMatchOver) fail("a next match mid-match");
                break;
            default:
                break;
        }
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput in(data, size);
    const ZBTable::Random random = [&in] { return long(in.byte()); };
    ZBTable table;
    int dealsSinceResult = 0;
    while (in.more()) {
        const uint8_t op = in.byte();
        const int32_t users[] = {0, 1, 2, -1};
        const int32_t user = users[(op >> 4) & 3];
        const ZBTable before = table;
        ZBTable::Events events;
        switch (op & 0x0f) {
            case 0:  // the stack is laid once, before the offer, as the server does
                if (table.cardStack.empty()) table.shuffle(random);
                checkTable(table);
                continue;
            case 1:
                events = table.offer(random);
                break;
            case 2: {
                const int32_t selected = number(in);
                const bool legal = table.canPick(user, selected);
                events = table.pick(user, selected);
                if (legal == events.empty()) fail("canPick disagrees with pick");
                break;
            }
            case 3:
                table.announceFirst();
                break;
            case 4: {
                // An ask is noted in any phase, and says nothing until it
                // makes the deal due: only its own flag may change.
                events = table.request(user);
                ZBTable noted = table;
                noted.cardRequested[0] = before.cardRequested[0];
                noted.cardRequested[1] = before.cardRequested[1];
                if (events.empty() && !sameTable(before, noted)) fail("an ask changed the table");
                if (events.empty()) {
                    checkTable(table);
                    continue;
                }
                break;
            }
            case 5:
                events = table.deal();
                break;
            case 6: {  // within the limits of the moment, or any amount
                const int32_t coin = (op & 0x40)   ? number(in)
                                     : (op & 0x80) ? table.maxBet(user)
                                                   : table.minBet(user);
                const bool legal = table.canBet(user, coin);
                events = table.bet(user, coin);
                if (legal == events.empty()) fail("canBet disagrees with bet");
                break;
            }
            case 7: {
                const bool legal = table.canFold(user);
                events = table.fold(user);
                if (legal == events.empty()) fail("canFold disagrees with fold");
                break;
            }
            case 8:
                events = table.showdown();
                break;
            case 9:
                events = table.nextMatch(random);
                break;
            default:  // a bet as the betting player would make it
                if (table.phase == Phase::kBetting) {
                    const int32_t bettor = table.currentPlayer();
                    const int32_t low = table.minBet(bettor), high = table.maxBet(bettor);
                    const int32_t coin = low + int32_t(in.byte()) % (high - low + 1);
                    events = table.bet(bettor, coin);
                    if (events.empty()) fail("a bet within the range refused");
                }
                break;
        }
        if ((op & 0x0f) != 3) checkEvents(events, before, table, dealsSinceResult);
        checkTable(table);
    }
    return 0;
}
