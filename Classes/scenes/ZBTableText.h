// The table's texts beyond the rules' own, in Korean or English like ZBText:
// the status line's phrases, what an amount on the bet panel does, and the
// question asked before quitting a game. Phrases that name the opponent
// take his name; "mine" phrases are about the player.
#pragma once

#include <string>

class ZBTableText {
  public:
    // What a bet of some chips does, seen from the player who makes it.
    enum class BetKind { Check, Call, Raise, AllIn };

    ZBTableText() = delete;

    // amount chips when call chips would level the bets and the bettor holds
    // chips in hand: nothing on level bets is a check, the call is a call,
    // all he holds (beyond the call) is all in, anything else a raise.
    static BetKind kindOf(int amount, int call, int chips);

    // Phrases of the status line are joined with this.
    static std::string join(const std::string& first, const std::string& then);

    // The opponent in the phrases about him when his name is the player's
    // own (both devices of a Bluetooth game call their player "Player").
    static std::string sameNamedOpponent();

    // --- choosing who bets first ------------------------------------------
    static std::string pickCard();
    static std::string picked(bool mine, bool joker, const std::string& opponent);
    static std::string betsFirst(bool mine, const std::string& opponent);

    // --- betting -------------------------------------------------------------
    static std::string yourTurnToBet();
    static std::string yourTurn();
    static std::string thinking(const std::string& opponent);
    // A bet made: raise is the chips beyond the call.
    static std::string bet(bool mine, BetKind kind, int raise, const std::string& opponent);
    static std::string showdown();

    // --- the end of a match and of the game ----------------------------------
    static std::string folds(bool mine, const std::string& opponent);
    static std::string foldsAce(bool mine, const std::string& opponent);
    static std::string foldsJoker(bool mine, const std::string& opponent);
    // The winner takes the pot, and after an ace fold a penalty (0: none).
    static std::string wins(bool mine, int pot, int penalty, const std::string& opponent);
    static std::string draw(int pot);
    // The seconds left before the opponent picks instead of the player.
    static std::string picksIn(int seconds, const std::string& opponent);
    static std::string winsGame(bool mine, const std::string& opponent);
    // Why the game ended: the player (mine) or the opponent has no chips.
    static std::string outOfChips(bool mine, const std::string& opponent);
    static std::string connectionLost();
    // The link has gone quiet and is being waited for.
    static std::string reconnecting();

    // --- the bet panel: what the chosen amount does ------------------------------
    static std::string betMeaning(BetKind kind, int raise);

    // --- the question before quitting during a game ---------------------------
    static std::string quitTitle();
    static std::string quitMessage();
    static std::string quit();
    static std::string keepPlaying();
};
