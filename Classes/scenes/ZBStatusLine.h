// The status line of the table: one line of text that says what has just
// happened and what comes next (who picks, who bets first, whose turn it is,
// what the opponent did, how a match ended). It only shows; the table tells
// it each event with the facts it needs.
#pragma once

#include <string>

#include "engine/Node.h"
#include "scenes/ZBTableText.h"

namespace engine {
class Label;
}  // namespace engine

class ZBStatusLine : public engine::Node {
  public:
    // Who is to act after a bet.
    enum class Next { Me, Opponent, Showdown };
    // How a fold was made: with an ordinary card, an ace or a joker.
    enum class Fold { Plain, Ace, Joker };

    // An empty line in the table's font and colour, centred on the node's
    // position and drawn smaller where a text would be wider than the
    // table; auto-released.
    static ZBStatusLine* create();
    bool init() override;

    const std::string& getString() const;
    engine::Label* getLabel() const { return label; }

    // The opponent's name, for the phrases about him.
    void setOpponentName(const std::string& name) { opponent = name; }
    const std::string& getOpponentName() const { return opponent; }

    // The choose-first offer; with secondsLeft above 0, also the time left
    // before the opponent picks.
    void showOffer(int secondsLeft = 0);
    // The pick of a choose-first card, by the player (mine) or the opponent.
    void showPick(bool mine, bool joker, bool meFirst);
    void showDeal(bool myTurn);
    // A bet made by the player (mine) or the opponent; raise is the chips
    // beyond the call.
    void showBet(bool mine, ZBTableText::BetKind kind, int raise, Next next);
    // The player's bet as he confirms it, before the table has heard back.
    void showMyBet(ZBTableText::BetKind kind, int raise);
    void showFold(bool mine, Fold how);
    // The winner takes the pot (and an ace fold's penalty); a fold shown in
    // this match leads the line.
    void showWin(bool mine, int pot, int penalty);
    void showDraw(int pot);
    void showGameEnd(bool won);
    // The link is lost: the line says so and keeps saying it, whatever a
    // step of the table still under way would show.
    void showDisconnect();
    // The link has been silent for a while (a drop being bridged): the line
    // says so until it is heard from again, then shows what it would be
    // showing by then.
    void showReconnecting(bool reconnecting);

  private:
    void say(const std::string& text);
    void show(const std::string& text);

    engine::Label* label = nullptr;  // child of the line
    std::string opponent;
    std::string foldText;  // of this match; empty without a fold
    bool linkLost = false;
    bool reconnecting = false;
    std::string underneath;  // what the line says once the link is back
};
