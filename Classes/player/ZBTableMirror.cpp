#include "ZBTableMirror.h"

#include "game/ZBCardType.h"

namespace {
// The game's own ranges, which every number of a server message must keep:
// the other device's server is just another copy of the game, one that may
// have been changed, and nothing on screen may be sized by a number out of
// them.
constexpr int32_t kAllChips = 2 * kStartChips;  // no count of chips is ever more

bool within(int32_t value, int32_t least, int32_t most) {
    return value >= least && value <= most;
}
bool isSeat(int32_t user) {
    return ZBTable::isSeat(user);
}
// A seat, or kNoUser where a message may name neither.
bool isSeatOrNobody(int32_t user) {
    return within(user, 0, kNoUser);
}
// A card, or -1 for one not shown.
bool isCardOrHidden(int32_t card) {
    return within(card, -1, kCardSpadesAce);
}

// Why a snapshot is not one of this game, or null when it is: each count of
// chips within the game's chips and all of them together too, the cards
// and the stack within the deck, a seat to bet and a known outcome.
const char* snapshotFault(const ZBGameInfo& info) {
    const int32_t counts[] = {info.player1Chip, info.player2Chip, info.player1Bet, info.player2Bet,
                              info.carriedChip};
    int32_t total = 0;
    for (int32_t count : counts) {
        if (!within(count, 0, kAllChips)) return "a chip count out of range";
        total += count;
    }
    if (total > kAllChips) return "more chips than the game holds";
    if (!isCardOrHidden(info.player1Card) || !isCardOrHidden(info.player2Card))
        return "a card out of range";
    if (!within(info.stackCard, -1, ZBCardRank::kDeckSize)) return "a stack out of range";
    if (!isSeat(info.bettingPlayer)) return "a bettor out of range";
    if (!within(info.action, kActionBetsUnequal, kActionShowdown)) return "an action out of range";
    return nullptr;
}

// Why a turn is not a bet the bettor could have made, or null: the chips
// he put in are within those he was known to hold and within his bet now.
const char* turnFault(const ZBGameInfo& before, const ZBGameInfo& after, int32_t bettor,
                      int32_t coin) {
    if (!isSeat(bettor)) return "a bettor out of range";
    if (!within(coin, 0, before.chipOf(bettor)) || coin > after.betOf(bettor))
        return "a bet beyond the bettor's chips";
    return nullptr;
}

// Which member of a message fills which field of the snapshot.
struct FieldMember {
    ZBServerMessage::Member member;
    int32_t ZBGameInfo::*value;
};
constexpr FieldMember kChipsAndBets[] = {
    {ZBServerMessage::kPlayer1Chip, &ZBGameInfo::player1Chip},
    {ZBServerMessage::kPlayer2Chip, &ZBGameInfo::player2Chip},
    {ZBServerMessage::kPlayer1Bet, &ZBGameInfo::player1Bet},
    {ZBServerMessage::kPlayer2Bet, &ZBGameInfo::player2Bet},
    {ZBServerMessage::kCarriedChip, &ZBGameInfo::carriedChip},
};

// Copies the members the message holds as integers; missing ones leave
// their fields as they were.
template <size_t N>
void read(const ZBServerMessage& message, const FieldMember (&fields)[N], ZBGameInfo& info) {
    for (const FieldMember& f : fields) message.get(f.member, info.*f.value);
}
void read(const ZBServerMessage& message, ZBServerMessage::Member member, int32_t& value) {
    message.get(member, value);
}

const char* kindOf(int32_t code) {
    static const char* const kKinds[] = {
        "choose-first offer", "choose-first result", "deal", "match result", "turn", "finish",
        "user index",         "disconnect"};
    return kKinds[code];
}

// Whether a message of this kind carries the server's state.
bool carriesState(int32_t code) {
    return code != kServerCodeUserIndex && code != kServerCodeDisconnect;
}
}  // namespace

bool ZBTableMirror::decode(const ZBServerMessage& message, Update& update) const {
    if (!message.get(ZBServerMessage::kServerCode, update.code) ||
        !within(update.code, kServerCodeChooseFirst, kServerCodeDisconnect))
        return false;
    update.kind = kindOf(update.code);
    const ZBGameInfo& info = table.gameInfo;
    update.info = info;
    update.seats = seats;
    update.phase = table.phase;
    ZBGameInfo& after = update.info;
    Seats& players = update.seats;
    const char*& fault = update.fault;
    switch (update.code) {
        case kServerCodeChooseFirst:
            message.get(ZBServerMessage::kJoker, update.joker);
            if (!isSeat(update.joker)) fault = "a joker position out of range";
            update.phase = ZBTable::Phase::kOpening;
            update.hasPlayers = message.hasPlayers();
            for (const ZBServerMessage::Player& player : message.getPlayers()) {
                if (!player.hasIndex || player.index == seats.myIndex) continue;
                players.opponentIndex = player.index;
                // A name holding NUL would show cut short: it is not taken.
                if (player.hasName && player.name.find('\0') == std::string::npos) {
                    update.namesOpponent = true;
                    update.opponentName = player.name;
                }
            }
            break;
        case kServerCodeChooseResult:
            message.get(ZBServerMessage::kUserIndex, update.picker);
            message.get(ZBServerMessage::kSelectedIndex, update.selected);
            message.get(ZBServerMessage::kFirstPlayer, players.firstPlayer);
            if (!isSeatOrNobody(update.picker) || !isSeat(update.selected) ||
                !isSeatOrNobody(players.firstPlayer))
                fault = "a player or card out of range";
            update.phase = ZBTable::Phase::kAwaitingDeal;
            break;
        case kServerCodeDrawCard:
            // Only the opponent's card: the player's own stays hidden until
            // the match result, whatever the message holds.
            after.clear();
            read(message,
                 seats.myIndex == 0 ? ZBServerMessage::kPlayer2 : ZBServerMessage::kPlayer1,
                 seats.myIndex == 0 ? after.player2Card : after.player1Card);
            read(message, ZBServerMessage::kStackCard, after.stackCard);
            read(message, kChipsAndBets, after);
            read(message, ZBServerMessage::kBettingPlayer, after.bettingPlayer);
            if (checked) fault = snapshotFault(after);
            update.phase = ZBTable::Phase::kBetting;
            break;
        case kServerCodeMatchResult: {
            // Both cards are shown now; the stack and the bettor stay.
            const bool won = message.get(ZBServerMessage::kWinUser, update.winner);
            message.get(ZBServerMessage::kFoldUser, update.folder);
            read(message, ZBServerMessage::kPlayer1, after.player1Card);
            read(message, ZBServerMessage::kPlayer2, after.player2Card);
            read(message, kChipsAndBets, after);
            read(message, ZBServerMessage::kAction, after.action);
            if (checked) fault = snapshotFault(after);
            if (!fault && (!isSeatOrNobody(update.winner) || !isSeatOrNobody(update.folder)))
                fault = "a player out of range";
            if (won) players.firstPlayer = update.winner;
            if (after.action == kActionFold && isSeat(update.folder)) {
                // The fold as the table settles it, on the table before the
                // result with the cards it shows.
                ZBGameInfo folded = info;
                folded.player1Card = after.player1Card;
                folded.player2Card = after.player2Card;
                update.aceFold =
                    ZBTable::foldKind(ZBCardRank::getCardNum(folded.cardOf(update.folder))) ==
                    ZBTable::FoldKind::kAce;
                if (update.aceFold) update.penalty = ZBTable::acePenalty(folded, update.folder);
            }
            update.phase = ZBTable::Phase::kMatchOver;
            break;
        }
        case kServerCodeTurn:
            message.get(ZBServerMessage::kBetCoin, update.coin);
            message.get(ZBServerMessage::kBetPlayer, update.bettor);
            read(message, kChipsAndBets, after);
            read(message, ZBServerMessage::kBettingPlayer, after.bettingPlayer);
            read(message, ZBServerMessage::kAction, after.action);
            if (checked) fault = snapshotFault(after);
            if (checked && !fault) fault = turnFault(info, after, update.bettor, update.coin);
            update.phase = after.action == kActionBetsLevel ? ZBTable::Phase::kShowdownDue
                                                            : ZBTable::Phase::kBetting;
            break;
        case kServerCodeFinish:
            update.winner = seats.winUser;
            message.get(ZBServerMessage::kWinUser, update.winner);
            if (!isSeatOrNobody(update.winner)) fault = "a winner out of range";
            players.winUser = update.winner;
            update.phase = ZBTable::Phase::kGameOver;
            break;
        case kServerCodeUserIndex:
            message.get(ZBServerMessage::kUserIndex, players.myIndex);
            if (!isSeat(players.myIndex)) fault = "a seat out of range";
            break;
        default:
            break;  // a lost link says nothing more
    }
    int32_t state = 0;
    if (carriesState(update.code) && message.get(ZBServerMessage::kState, state)) {
        if (within(state, kGameStateNone, kGameStateFinish) || !checked) {
            update.hasState = true;
            update.state = static_cast<ZBGameState>(state);
        } else if (!fault) {
            fault = "a state out of range";
        }
    }
    if (!checked) fault = nullptr;
    return true;
}

void ZBTableMirror::apply(const Update& update) {
    if (update.fault) return;
    table.gameInfo = update.info;
    table.phase = update.phase;
    if (update.hasState) table.state = update.state;
    if (update.code == kServerCodeChooseFirst) table.joker = update.joker;
    seats = update.seats;
    const ZBGameInfo& info = table.gameInfo;
    if (update.namesOpponent) opponentName = update.opponentName;
    if (update.code == kServerCodeDrawCard) {
        count.onDeal(info.stackCard, info.cardOf(ZBGameInfo::otherOf(seats.myIndex)));
        lastMatch = MatchEnd();
    } else if (update.code == kServerCodeMatchResult) {
        lastMatch = {update.winner, update.folder, update.aceFold, update.penalty};
        count.see(info.player1Card);
        count.see(info.player2Card);
    }
}

int32_t ZBTableMirror::getPot() const {
    const ZBGameInfo& info = getGameInfo();
    return info.player1Bet + info.player2Bet + info.carriedChip;
}

int32_t ZBTableMirror::foldPenaltyOf(int32_t seat) const {
    return ZBTable::foldOutcome(getGameInfo(), seat).penalty;
}
