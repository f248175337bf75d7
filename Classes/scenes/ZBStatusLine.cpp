#include "scenes/ZBStatusLine.h"

#include "engine/Label.h"
#include "scenes/ZBConstant.h"

namespace {
constexpr float kFontSize = 44;
// Design points: inside the table's frame; a longer line is drawn smaller.
constexpr float kMaxWidth = 900;
}  // namespace

using T = ZBTableText;

ZBStatusLine* ZBStatusLine::create() {
    return engine::createAutoreleased<ZBStatusLine>();
}

bool ZBStatusLine::init() {
    if (!Node::init()) return false;
    label = engine::Label::create("", ZBConstant::getFont(), kFontSize, engine::Size(),
                                  engine::TextHAlignment::Center);
    label->setTextColor(ZBConstant::kTextColor);
    addChild(label);
    return true;
}

const std::string& ZBStatusLine::getString() const {
    return label->getString();
}

void ZBStatusLine::say(const std::string& text) {
    if (linkLost) return;
    if (reconnecting) {
        underneath = text;
        return;
    }
    show(text);
}

void ZBStatusLine::show(const std::string& text) {
    label->setString(text);
    const float width = label->getContentSize().width;
    label->setScale(width > kMaxWidth ? kMaxWidth / width : 1);
}

void ZBStatusLine::showOffer(int secondsLeft) {
    say(secondsLeft > 0 ? T::join(T::pickCard(), T::picksIn(secondsLeft, opponent))
                        : T::pickCard());
}

void ZBStatusLine::showPick(bool mine, bool joker, bool meFirst) {
    say(T::join(T::picked(mine, joker, opponent), T::betsFirst(meFirst, opponent)));
}

void ZBStatusLine::showDeal(bool myTurn) {
    // Without this, a win in the new match would be led by the previous match's fold.
    foldText.clear();
    say(myTurn ? T::yourTurnToBet() : T::thinking(opponent));
}

void ZBStatusLine::showBet(bool mine, ZBTableText::BetKind kind, int raise, Next next) {
    const std::string then = next == Next::Me         ? T::yourTurn()
                             : next == Next::Opponent ? T::thinking(opponent)
                                                      : T::showdown();
    say(T::join(T::bet(mine, kind, raise, opponent), then));
}

void ZBStatusLine::showMyBet(ZBTableText::BetKind kind, int raise) {
    say(T::bet(true, kind, raise, opponent));
}

void ZBStatusLine::showFold(bool mine, Fold how) {
    foldText = how == Fold::Ace     ? T::foldsAce(mine, opponent)
               : how == Fold::Joker ? T::foldsJoker(mine, opponent)
                                    : T::folds(mine, opponent);
    say(foldText);
}

void ZBStatusLine::showWin(bool mine, int pot, int penalty) {
    const std::string won = T::wins(mine, pot, penalty, opponent);
    // After a fold both parts show, as in "You fold · Player wins 12 chips"; without one the win
    // stands alone.
    say(foldText.empty() ? won : T::join(foldText, won));
}

void ZBStatusLine::showDraw(int pot) {
    say(T::draw(pot));
}

void ZBStatusLine::showGameEnd(bool won) {
    say(T::winsGame(won, opponent));
}

void ZBStatusLine::showDisconnect() {
    reconnecting = false;
    say(T::connectionLost());
    linkLost = true;
}

void ZBStatusLine::showReconnecting(bool now) {
    if (linkLost || now == reconnecting) return;
    if (now) {
        underneath = label->getString();
        show(T::reconnecting());
        reconnecting = true;
    } else {
        reconnecting = false;
        show(underneath);
    }
}
