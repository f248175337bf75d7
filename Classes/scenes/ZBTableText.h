// The table's texts beyond the rules' own, in Korean or English like ZBText:
// the question asked before quitting a game.
#pragma once

#include <string>

class ZBTableText {
  public:
    ZBTableText() = delete;

    // --- the question before quitting during a game ---------------------------
    static std::string quitTitle();
    static std::string quitMessage();
    static std::string quit();
    static std::string keepPlaying();
};
