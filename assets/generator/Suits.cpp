/*
 * Builds the four suit symbols as cairo paths and maps each suit to its colour and letter. The
 * shape helpers append curves in a unit box without painting; suitPath moves and scales that box
 * into place, so a caller can gather several symbols in one path and fill them once. Colour plays
 * no part in the outline: the caller sets it, from suitColour or a shade of its own.
 */
#include "Suits.h"

#include <cmath>

#include "Paint.h"

namespace art {

// All shapes are drawn in a unit box (-0.5 .. 0.5), y pointing down.
static void heart(cairo_t* cr) {
    // The last three curves mirror the first three in x, so a moved control point needs the same
    // change, with the sign of x turned, on the other side.
    cairo_move_to(cr, 0, 0.47);
    cairo_curve_to(cr, -0.2, 0.26, -0.5, 0.06, -0.5, -0.2);
    cairo_curve_to(cr, -0.5, -0.38, -0.37, -0.48, -0.25, -0.48);
    cairo_curve_to(cr, -0.11, -0.48, -0.03, -0.4, 0, -0.29);
    cairo_curve_to(cr, 0.03, -0.4, 0.11, -0.48, 0.25, -0.48);
    cairo_curve_to(cr, 0.37, -0.48, 0.5, -0.38, 0.5, -0.2);
    cairo_curve_to(cr, 0.5, 0.06, 0.2, 0.26, 0, 0.47);
    cairo_close_path(cr);
}

static void diamond(cairo_t* cr) {
    cairo_move_to(cr, 0, -0.5);
    cairo_curve_to(cr, 0.1, -0.33, 0.24, -0.15, 0.4, 0);
    cairo_curve_to(cr, 0.24, 0.15, 0.1, 0.33, 0, 0.5);
    cairo_curve_to(cr, -0.1, 0.33, -0.24, 0.15, -0.4, 0);
    cairo_curve_to(cr, -0.24, -0.15, -0.1, -0.33, 0, -0.5);
    cairo_close_path(cr);
}

static void stem(cairo_t* cr, double top) {
    cairo_move_to(cr, -0.035, top);
    cairo_curve_to(cr, -0.04, 0.33, -0.1, 0.44, -0.2, 0.5);
    cairo_line_to(cr, 0.2, 0.5);
    cairo_curve_to(cr, 0.1, 0.44, 0.04, 0.33, 0.035, top);
    cairo_close_path(cr);
}

static void spade(cairo_t* cr) {
    cairo_move_to(cr, 0, -0.5);
    cairo_curve_to(cr, 0.14, -0.3, 0.5, -0.13, 0.5, 0.1);
    cairo_curve_to(cr, 0.5, 0.27, 0.37, 0.35, 0.25, 0.35);
    cairo_curve_to(cr, 0.13, 0.35, 0.05, 0.29, 0, 0.2);
    cairo_curve_to(cr, -0.05, 0.29, -0.13, 0.35, -0.25, 0.35);
    cairo_curve_to(cr, -0.37, 0.35, -0.5, 0.27, -0.5, 0.1);
    cairo_curve_to(cr, -0.5, -0.13, -0.14, -0.3, 0, -0.5);
    cairo_close_path(cr);
    stem(cr, 0.15);
}

static void club(cairo_t* cr) {
    const double r = 0.225;
    circle(cr, 0, -0.255, r);
    circle(cr, -0.26, 0.075, r);
    circle(cr, 0.26, 0.075, r);
    // Fills the gap between the three leaves.
    cairo_move_to(cr, 0, -0.15);
    cairo_line_to(cr, 0.16, 0.12);
    cairo_line_to(cr, -0.16, 0.12);
    cairo_close_path(cr);
    stem(cr, 0.05);
}

// The transform acts on points as they are added, and cairo does not save the path with the state,
// so after the restore the outline stays while the caller's pen is unscaled. With size 60 and
// flipped, the heart's tip at y 0.47 lands 28.2 points above cy.
void suitPath(cairo_t* cr, Suit suit, double cx, double cy, double size, bool flipped) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, size, flipped ? -size : size);
    switch (suit) {
        case Suit::Clubs:
            club(cr);
            break;
        case Suit::Diamonds:
            diamond(cr);
            break;
        case Suit::Hearts:
            heart(cr);
            break;
        case Suit::Spades:
            spade(cr);
            break;
    }
    cairo_restore(cr);
}

bool isRed(Suit suit) {
    return suit == Suit::Diamonds || suit == Suit::Hearts;
}

Colour suitColour(Suit suit) {
    return isRed(suit) ? palette::kCardRed : palette::kCardBlack;
}

char suitLetter(Suit suit) {
    switch (suit) {
        case Suit::Clubs:
            return 'c';
        case Suit::Diamonds:
            return 'd';
        case Suit::Hearts:
            return 'h';
        case Suit::Spades:
            return 's';
    }
    return '?';
}

}  // namespace art
