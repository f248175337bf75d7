// The font and the colours of the game's screens.
#pragma once

#include <string>

#include "100VEK/VEKMenuItem.h"
#include "engine/Geometry.h"

class ZBConstant {
  public:
    ZBConstant() = delete;

    // The brown of texts on the table: that of the buttons' texts.
    static constexpr engine::Color4B kTextColor = VEKMenuItem::kTextColor;
    // The felt at the table's edge: what lies beside the table where a
    // screen is wider or taller than it.
    static constexpr engine::Color4B kTableColor{205, 220, 196, 255};

    // Asked of the platform on every call; the empty name is the platform's
    // default system font.
    static std::string getFont();
};
