// The font of every label of the game's screens.
#pragma once

#include <string>

class ZBConstant {
  public:
    ZBConstant() = delete;

    // Asked of the platform on every call; the empty name is the platform's
    // default system font.
    static std::string getFont();
};
