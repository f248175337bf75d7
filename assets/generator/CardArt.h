// Playing-card pictures: the 52 faces, two jokers and the back.
#pragma once

#include <cairo.h>

#include "Suits.h"

namespace art {

constexpr int kCardWidth = 500;  // pixels; shown at scale 0.4 on the table
constexpr int kCardHeight = 700;

// rank: 2..10, 11 = J, 12 = Q, 13 = K, 14 = A.
void drawCardFace(cairo_t* cr, Suit suit, int rank);
void drawJoker(cairo_t* cr, bool red);
void drawCardBack(cairo_t* cr);

}  // namespace art
