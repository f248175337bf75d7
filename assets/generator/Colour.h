// Colours of the game's one palette, as cairo source colours in 0..1.
#pragma once

#include <cairo.h>

namespace art {

struct Colour {
    double r, g, b, a;
};

constexpr Colour rgb(int r, int g, int b, double a = 1.0) {
    return {r / 255.0, g / 255.0, b / 255.0, a};
}

inline void setColour(cairo_t* cr, const Colour& c) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
}

// Mixes two colours: t = 0 gives a, t = 1 gives b.
inline Colour mix(const Colour& a, const Colour& b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

inline Colour withAlpha(const Colour& c, double a) {
    return {c.r, c.g, c.b, a};
}

namespace palette {
constexpr Colour kTextBrown = rgb(87, 65, 57);  // the scenes' text colour
constexpr Colour kIvory = rgb(255, 251, 240);
constexpr Colour kCream = rgb(247, 236, 210);
constexpr Colour kGoldLight = rgb(250, 222, 140);
constexpr Colour kGold = rgb(214, 166, 62);
constexpr Colour kGoldDark = rgb(140, 96, 30);
constexpr Colour kFeltLight = rgb(222, 234, 212);
constexpr Colour kFelt = rgb(196, 215, 186);
constexpr Colour kFeltDark = rgb(150, 176, 142);
constexpr Colour kDeep = rgb(18, 58, 56);  // dark teal of frames and the lobby
constexpr Colour kDeepLight = rgb(34, 92, 86);
constexpr Colour kCardRed = rgb(200, 30, 45);
constexpr Colour kCardRedDark = rgb(130, 14, 26);
constexpr Colour kCardBlack = rgb(28, 28, 34);
constexpr Colour kBackRed = rgb(150, 24, 38);
constexpr Colour kBackRedDark = rgb(96, 12, 24);
constexpr Colour kWhite = rgb(255, 255, 255);
constexpr Colour kShadow = rgb(40, 30, 20, 0.45);
}  // namespace palette

}  // namespace art
