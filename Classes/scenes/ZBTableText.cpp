#include "scenes/ZBTableText.h"

#include "scenes/ZBText.h"

namespace {

// Replaces every key in text by value, never looking into what it put in.
void replaceAll(std::string& text, const std::string& key, const std::string& value) {
    // The search goes on behind the inserted value. A value that contains the key, such as a name
    // "{name}", would otherwise be replaced without end.
    for (size_t at = text.find(key); at != std::string::npos;
         at = text.find(key, at + value.size()))
        text.replace(at, key.size(), value);
}

// The text for the language set, with "{n}" replaced by n and then
// "{name}" by name (a name is shown as it is, braces and all).
std::string fill(const ZBText::Text& text, const std::string& name = "", int n = 0) {
    std::string out = ZBText::pick(text);
    // The number must go in before the name. With the name "{n}" and a raise of 5, "{name} raises
    // by {n}" becomes "{n} raises by 5"; the other order would turn the name into 5 as well.
    replaceAll(out, "{n}", std::to_string(n));
    replaceAll(out, "{name}", name);
    return out;
}

}  // namespace

ZBTableText::BetKind ZBTableText::kindOf(int amount, int call, int chips) {
    if (amount <= 0) return BetKind::Check;
    // A call with every chip left is all in too.
    if (amount >= chips) return BetKind::AllIn;
    if (amount <= call) return BetKind::Call;
    return BetKind::Raise;
}

std::string ZBTableText::join(const std::string& first, const std::string& then) {
    // The separator is a middle dot with a space on each side, as in "You check · Showdown".
    return first + " \u00b7 " + then;
}

std::string ZBTableText::sameNamedOpponent() {
    // The result stands in for a name, so it fills the name slot of other phrases: "Your opponent
    // folds".
    return fill({"Your opponent", "상대"});
}

std::string ZBTableText::pickCard() {
    return fill({"Pick a card: the joker bets first", "카드를 고르세요: 조커가 먼저 베팅합니다"});
}

std::string ZBTableText::picked(bool mine, bool joker, const std::string& opponent) {
    // A choose-first card is either the joker or the ace, so one flag is enough to tell them
    // apart.
    if (joker)
        return mine ? fill({"You picked the joker", "나: 조커 선택"})
                    : fill({"{name} picked the joker", "{name}: 조커 선택"}, opponent);
    return mine ? fill({"You picked the ace", "나: 에이스 선택"})
                : fill({"{name} picked the ace", "{name}: 에이스 선택"}, opponent);
}

std::string ZBTableText::betsFirst(bool mine, const std::string& opponent) {
    return mine ? fill({"You bet first", "내가 먼저 베팅"})
                : fill({"{name} bets first", "{name} 먼저 베팅"}, opponent);
}

std::string ZBTableText::yourTurnToBet() {
    return fill({"Your turn: bet or fold", "내 차례: 베팅 또는 폴드"});
}

std::string ZBTableText::yourTurn() {
    return fill({"Your turn", "내 차례"});
}

std::string ZBTableText::thinking(const std::string& opponent) {
    return fill({"{name} is thinking\u2026", "{name}: 생각 중\u2026"}, opponent);
}

std::string ZBTableText::bet(bool mine, BetKind kind, int raise, const std::string& opponent) {
    switch (kind) {
        case BetKind::Check:
            return mine ? fill({"You check", "나: 체크"})
                        : fill({"{name} checks", "{name}: 체크"}, opponent);
        case BetKind::Call:
            return mine ? fill({"You call", "나: 콜"})
                        : fill({"{name} calls", "{name}: 콜"}, opponent);
        case BetKind::Raise:
            // The empty string fills the name parameter, which comes before the number. Raise is
            // the only kind that shows a number; the others ignore the argument.
            return mine ? fill({"You raise by {n}", "나: {n}칩 레이즈"}, "", raise)
                        : fill({"{name} raises by {n}", "{name}: {n}칩 레이즈"}, opponent, raise);
        case BetKind::AllIn:
            return mine ? fill({"You go all in", "나: 올인"})
                        : fill({"{name} goes all in", "{name}: 올인"}, opponent);
    }
    // Reached only by a value that is none of the enumerators.
    return "";
}

std::string ZBTableText::showdown() {
    return fill({"Showdown", "카드 공개"});
}

std::string ZBTableText::folds(bool mine, const std::string& opponent) {
    return mine ? fill({"You fold", "나: 폴드"}) : fill({"{name} folds", "{name}: 폴드"}, opponent);
}

std::string ZBTableText::foldsAce(bool mine, const std::string& opponent) {
    return mine ? fill({"You fold an ace", "나: 에이스 폴드"})
                : fill({"{name} folds an ace", "{name}: 에이스 폴드"}, opponent);
}

std::string ZBTableText::foldsJoker(bool mine, const std::string& opponent) {
    return mine ? fill({"You fold the joker", "나: 조커 폴드"})
                : fill({"{name} folds the joker", "{name}: 조커 폴드"}, opponent);
}

std::string ZBTableText::wins(bool mine, int pot, int penalty, const std::string& opponent) {
    std::string text =
        mine ? fill({"You win {n} chips", "승리: 칩 {n}개"}, "", pot)
             : fill({"{name} wins {n} chips", "{name} 승리: 칩 {n}개"}, opponent, pot);
    // The penalty is filled on its own because each template holds one number. A pot of 12 with a
    // penalty of 10 reads "You win 12 chips + 10 penalty"; with a penalty of 0 nothing is added.
    if (penalty > 0) text += fill({" + {n} penalty", " + 벌칙 {n}개"}, "", penalty);
    return text;
}

std::string ZBTableText::draw(int pot) {
    // The pot takes the number slot, and the empty name is unused, since a draw names nobody.
    return fill({"A draw: the pot of {n} chips carries over", "무승부: 칩 {n}개는 다음 판으로"}, "",
                pot);
}

std::string ZBTableText::winsGame(bool mine, const std::string& opponent) {
    return mine ? fill({"You win the game!", "게임에서 이겼습니다!"})
                : fill({"{name} wins the game", "{name} 게임 승리"}, opponent);
}

std::string ZBTableText::picksIn(int seconds, const std::string& opponent) {
    return fill({"{n} s, then {name} picks", "{n}초 후 {name}: 대신 고릅니다"}, opponent, seconds);
}

std::string ZBTableText::outOfChips(bool mine, const std::string& opponent) {
    return mine ? fill({"You have no chips left", "칩이 모두 떨어졌습니다"})
                : fill({"{name} has no chips left", "{name}: 칩이 모두 떨어졌습니다"}, opponent);
}

std::string ZBTableText::connectionLost() {
    return fill({"Connection lost", "연결이 끊겼습니다"});
}

std::string ZBTableText::reconnecting() {
    return fill({"Reconnecting…", "다시 연결하는 중…"});
}

// Names no player, because it describes a bet still being chosen; raise counts only for
// BetKind::Raise.
std::string ZBTableText::betMeaning(BetKind kind, int raise) {
    switch (kind) {
        case BetKind::Check:
            return fill({"Check", "체크"});
        case BetKind::Call:
            return fill({"Call", "콜"});
        case BetKind::Raise:
            return fill({"Raise by {n}", "{n}칩 레이즈"}, "", raise);
        case BetKind::AllIn:
            return fill({"All in", "올인"});
    }
    return "";
}

std::string ZBTableText::quitTitle() {
    return fill({"Quit the game?", "게임을 끝낼까요?"});
}

std::string ZBTableText::quitMessage() {
    return fill({"The game in progress will end.", "진행 중인 게임이 끝납니다."});
}

std::string ZBTableText::quit() {
    return fill({"Quit", "끝내기"});
}

std::string ZBTableText::keepPlaying() {
    return fill({"Continue", "계속하기"});
}
