// What the game controller asks of the screen: one call per server event.
// Implemented by the play layer; the controller does not own it.
#pragma once

#include <string>

#include "game/ZBGameInfo.h"

class ZBGameControllerDeleagete {
  public:
    // Shows the two face-down choose-first cards; joker (0 or 1) is the
    // position of the joker among them.
    virtual void showChooseFirst(int joker) = 0;
    // Always the player's own name first, then the opponent's.
    virtual void showPlayerName(std::string myName, std::string opponentName) = 0;
    // userIndex picked the card at selectedIndex.
    virtual void showChooseResult(int userIndex, int selectedIndex) = 0;
    // A new match is dealt; the player's own card is -1 in info.
    virtual void showDrawCard(ZBGameInfo info) = 0;
    // winUser and foldUser are 2 when nobody won or nobody folded; aceFold is
    // true when the folder held an ace (and paid the penalty).
    virtual void showMatchResult(ZBGameInfo info, int winUser, bool aceFold, int foldUser) = 0;
    // betPlayer added betCoin chips; info is the snapshot after the bet.
    virtual void showTurn(ZBGameInfo info, int betPlayer, int betCoin) = 0;
    // The link to the other device is gone.
    virtual void showDisconnect() = 0;

  protected:
    ~ZBGameControllerDeleagete() = default;  // never deleted through this interface
};
