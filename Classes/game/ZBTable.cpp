#include "ZBTable.h"

#include <algorithm>
#include <utility>

#include "game/ZBCardType.h"

namespace {
// Snapshots read from the wire may hold any 32-bit values: compute in 64 bits
// and bring the result back into range.
int32_t clampToInt32(int64_t value) {
    return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}
}  // namespace

const ZBTable::Event* ZBTable::Events::find(Event::Kind kind) const {
    for (const Event& event : *this) {
        if (event.kind == kind) return &event;
    }
    return nullptr;
}

// --- the rules of a snapshot ----------------------------------------------------

int32_t ZBTable::callAmount(const ZBGameInfo& info, int32_t userIndex) {
    const int64_t shortBy =
        int64_t(info.betOf(ZBGameInfo::otherOf(userIndex))) - info.betOf(userIndex);
    return clampToInt32(std::max<int64_t>(0, shortBy));
}

int32_t ZBTable::maxBet(const ZBGameInfo& info, int32_t userIndex) {
    const int32_t them = ZBGameInfo::otherOf(userIndex);
    const int64_t myChips = info.chipOf(userIndex);
    const int64_t myBet = info.betOf(userIndex);
    const int64_t theirChips = info.chipOf(them);
    const int64_t theirBet = info.betOf(them);
    // A negative limit would let a negative amount through; no reachable
    // match gets there, but a hostile snapshot could.
    return clampToInt32(std::max<int64_t>(0, std::min(myChips, theirChips + theirBet - myBet)));
}

int32_t ZBTable::minBet(const ZBGameInfo& info, int32_t userIndex) {
    int64_t least = int64_t(info.player1Bet) - info.player2Bet;
    if (least < 0) least = -least;
    // Level bets at a match's opening call for a real bet: a check there
    // would end the match before anyone bet.
    if (info.carriedChip > 0) {
        least = std::max<int64_t>(least, 1);
    } else if (info.player1Bet == kAnte && info.player2Bet == kAnte) {
        least = 1;
    }
    return clampToInt32(std::min<int64_t>(least, maxBet(info, userIndex)));
}

int32_t ZBTable::acePenalty(const ZBGameInfo& info, int32_t folder) {
    return acePenalty(info.chipOf(folder));
}

ZBTable::FoldOutcome ZBTable::foldOutcome(const ZBGameInfo& info, int32_t folder) {
    const int32_t other = ZBGameInfo::otherOf(folder);
    switch (foldKind(ZBCardRank::getCardNum(info.cardOf(folder)))) {
        case FoldKind::kJoker:
            return {folder, 0};
        case FoldKind::kAce:
            return {other, acePenalty(info, folder)};
        case FoldKind::kPlain:
            break;
    }
    return {other, 0};
}

int32_t ZBTable::showdownWinner(const ZBGameInfo& info) {
    const int32_t rank1 = ZBCardRank::getCardNum(info.player1Card);
    const int32_t rank2 = ZBCardRank::getCardNum(info.player2Card);
    if (rank1 == rank2) return kNoUser;
    return rank1 > rank2 ? 0 : 1;
}

// --- what may be done now -----------------------------------------------------

int32_t ZBTable::currentPlayer() const {
    return phase == Phase::kBetting ? gameInfo.bettingPlayer : kNoUser;
}

bool ZBTable::isPickOpen() const {
    return phase == Phase::kOpening && state == kGameStateChooseFirst && firstPlayer == -1;
}

bool ZBTable::canPick(int32_t userIndex, int32_t selected) const {
    return isPickOpen() && isSeat(userIndex) && selected >= 0 && selected < kChooseFirstCards;
}

bool ZBTable::isTurn(int32_t userIndex) const {
    return phase == Phase::kBetting && isSeat(userIndex) && userIndex == gameInfo.bettingPlayer;
}

bool ZBTable::canBet(int32_t userIndex, int32_t coin) const {
    return isTurn(userIndex) && coin >= minBet(userIndex) && coin <= maxBet(userIndex);
}

// --- steps ----------------------------------------------------------------------

void ZBTable::shuffle(const Random& random) {
    pairIndex = 0;
    cardStack.clear();
    for (int32_t card = 0; card < ZBCardRank::kDeckSize; ++card) cardStack.push_back(card);
    for (int32_t swap = 0; swap < kShuffleSwaps; ++swap) {
        const long i = random() % ZBCardRank::kDeckSize;
        const long j = random() % ZBCardRank::kDeckSize;
        std::swap(cardStack[i], cardStack[j]);
    }
}

ZBTable::Events ZBTable::offer(const Random& random) {
    Events events;
    if (phase != Phase::kOpening || state != kGameStateNone ||
        cardStack.size() != size_t(ZBCardRank::kDeckSize)) {
        return events;
    }
    state = kGameStateChooseFirst;
    joker = static_cast<int32_t>(random() % kChooseFirstCards);
    events.push({Event::kOffer, kNoUser, joker});
    return events;
}

ZBTable::Events ZBTable::pick(int32_t userIndex, int32_t selected) {
    Events events;
    if (!canPick(userIndex, selected)) return events;
    firstPlayer = selected == joker ? userIndex : ZBGameInfo::otherOf(userIndex);
    setUpFirstMatch();
    Event chosen{Event::kFirstChosen, userIndex, selected};
    chosen.winner = firstPlayer;
    events.push(chosen);
    return events;
}

void ZBTable::setUpFirstMatch() {
    gameInfo.clear();
    gameInfo.player1Chip = gameInfo.player2Chip = kStartChips - kAnte;
    gameInfo.player1Bet = gameInfo.player2Bet = kAnte;
    layPair();
}

void ZBTable::announceFirst() {
    if (firstPlayer != -1 && state == kGameStateChooseFirst) state = kGameStatePlaying;
}

ZBTable::Events ZBTable::request(int32_t userIndex) {
    Events events;
    if (!isSeat(userIndex)) return events;
    cardRequested[userIndex] = true;
    // The deal of a match is due once, however often it is asked for.
    if (cardRequested[0] && cardRequested[1] && phase == Phase::kAwaitingDeal) {
        phase = Phase::kDealDue;
        events.push({Event::kDealDue, userIndex});
    }
    return events;
}

ZBTable::Events ZBTable::deal() {
    Events events;
    if (phase != Phase::kDealDue) return events;
    state = kGameStatePlaying;
    phase = Phase::kBetting;
    events.push({Event::kDeal});
    return events;
}

ZBTable::Events ZBTable::bet(int32_t userIndex, int32_t coin) {
    Events events;
    if (!canBet(userIndex, coin)) return events;
    gameInfo.betOf(userIndex) += coin;
    gameInfo.chipOf(userIndex) -= coin;
    gameInfo.bettingPlayer = ZBGameInfo::otherOf(userIndex);
    const bool level = gameInfo.player1Bet == gameInfo.player2Bet;
    gameInfo.action = level ? kActionBetsLevel : kActionBetsUnequal;
    events.push({Event::kTurn, userIndex, coin});
    if (level) {
        phase = Phase::kShowdownDue;
        events.push({Event::kShowdownDue, userIndex, coin});
    }
    return events;
}

ZBTable::Events ZBTable::fold(int32_t userIndex) {
    if (!canFold(userIndex)) return Events();
    const FoldOutcome outcome = foldOutcome(gameInfo, userIndex);
    gameInfo.chipOf(userIndex) -= outcome.penalty;
    gameInfo.chipOf(outcome.winner) += outcome.penalty;
    payPot(outcome.winner);
    gameInfo.action = kActionFold;
    return settle(outcome.winner, userIndex, outcome.penalty);
}

ZBTable::Events ZBTable::showdown() {
    if (phase != Phase::kShowdownDue) return Events();
    const int32_t winner = showdownWinner(gameInfo);
    if (winner == kNoUser) {
        gameInfo.carriedChip += gameInfo.player1Bet + gameInfo.player2Bet;
        gameInfo.player1Bet = gameInfo.player2Bet = 0;
    } else {
        payPot(winner);
    }
    gameInfo.action = kActionShowdown;
    return settle(winner, kNoUser, 0);
}

ZBTable::Events ZBTable::nextMatch(const Random& random) {
    Events events;
    if (phase != Phase::kMatchOver) return events;
    if (++pairIndex >= kPairsPerStack) shuffle(random);
    if (gameInfo.carriedChip == 0 && (gameInfo.player1Chip == 0 || gameInfo.player2Chip == 0)) {
        cardRequested[0] = cardRequested[1] = false;
        state = kGameStateFinish;
        phase = Phase::kGameOver;
        Event over{Event::kGameOver};
        over.winner = gameInfo.player1Chip == 0 ? 1 : 0;
        events.push(over);
        return events;
    }
    if (gameInfo.carriedChip == 0) {
        gameInfo.player1Chip -= kAnte;
        gameInfo.player2Chip -= kAnte;
        gameInfo.player1Bet = gameInfo.player2Bet = kAnte;
    } else {
        gameInfo.player1Bet = gameInfo.player2Bet = 0;  // the carried pot is the stake
    }
    layPair();
    events.push({Event::kNextMatch});
    return events;
}

void ZBTable::layPair() {
    const int32_t even = cardStack[2 * pairIndex];
    const int32_t odd = cardStack[2 * pairIndex + 1];
    gameInfo.player1Card = firstPlayer == 0 ? even : odd;
    gameInfo.player2Card = firstPlayer == 0 ? odd : even;
    gameInfo.bettingPlayer = firstPlayer;
    cardRequested[0] = cardRequested[1] = false;
    phase = Phase::kAwaitingDeal;
}

void ZBTable::payPot(int32_t winner) {
    gameInfo.chipOf(winner) += gameInfo.player1Bet + gameInfo.player2Bet + gameInfo.carriedChip;
    gameInfo.player1Bet = gameInfo.player2Bet = 0;
    gameInfo.carriedChip = 0;
}

ZBTable::Events ZBTable::settle(int32_t winner, int32_t folder, int32_t penalty) {
    if (winner != kNoUser) firstPlayer = winner;  // a draw keeps the same first player
    state = kGameStateMatchResult;
    phase = Phase::kMatchOver;
    Events events;
    Event result{Event::kMatchResult};
    result.winner = winner;
    result.folder = folder;
    result.penalty = penalty;
    events.push(result);
    return events;
}
