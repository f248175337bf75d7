// The four suit symbols as paths, and their colours.
#pragma once

#include <cairo.h>

#include "Colour.h"

namespace art {

enum class Suit { Clubs, Diamonds, Hearts, Spades };

// Appends the suit's outline to the path, centred on (cx, cy) and size
// points tall; flipped draws it upside down (the lower half of a card).
void suitPath(cairo_t* cr, Suit suit, double cx, double cy, double size, bool flipped = false);

bool isRed(Suit suit);
Colour suitColour(Suit suit);
// The letter used in file names: c, d, h, s.
char suitLetter(Suit suit);

}  // namespace art
