#include "CardArt.h"

#include <cmath>
#include <vector>

#include "Paint.h"

namespace art {

namespace {

// Card geometry, pixels.
constexpr double kInset = 3;          // card edge inside the picture (antialiasing room)
constexpr double kCornerRadius = 36;  // rounded card corners
constexpr double kIndexX = 62;        // centre of the corner index column
constexpr double kRankCentreY = 82;   // corner rank letter
constexpr double kRankHeight = 92;    // ink height of the corner rank
constexpr double kRankMaxWidth = 96;  // "10" is condensed to this
constexpr double kIndexSuitY = 172;   // corner suit below the rank
constexpr double kIndexSuitSize = 62;
constexpr double kPipSize = 90;
constexpr double kPipLeft = 168, kPipCentre = 250, kPipRight = 332;
constexpr double kPipTop = 150, kPipBottom = 550;
constexpr double kAceSize = 300;
// Inner frame of the court cards and jokers.
constexpr double kFrameX = 112, kFrameY = 108, kFrameW = 276, kFrameH = 484;
// The joker: its corner letters, the figure's scale and the name's ribbon.
constexpr double kJokerLetterTop = 62, kJokerLetterStep = 60;
constexpr double kJokerLetterHeight = 52, kJokerLetterWidth = 60;
constexpr double kJesterScale = 1.06;
constexpr double kJesterDrop = 10;  // the figure moves down this far, clear of the frame's top
constexpr double kJesterLine = 5;   // outlines bold enough to survive the scale
constexpr double kJokerRibbonY = 546;

const Colour kPaperTop = rgb(255, 254, 250);
const Colour kPaperBottom = rgb(246, 242, 232);
const Colour kEdge = rgb(170, 162, 150);

void cardOutline(cairo_t* cr) {
    roundedRect(cr, kInset, kInset, kCardWidth - 2 * kInset, kCardHeight - 2 * kInset,
                kCornerRadius);
}

// The 3-pixel edge is centred on the outline, so it covers 1.5 to 4.5 pixels from the picture's
// border and is not cut off. The final true of fillVertical keeps the path, which the stroke then
// needs.
void paper(cairo_t* cr) {
    cardOutline(cr);
    fillVertical(cr, 0, kCardHeight, kPaperTop, kPaperBottom, true);
    setColour(cr, kEdge);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

// Fills the current path with the suit colour, slightly darker at the foot.
void fillInk(cairo_t* cr, const Colour& c, double y0, double y1) {
    // The start colour is 8 percent towards white and the end colour 18 percent towards black;
    // giving y0 larger than y1 turns the shading upside down.
    fillVertical(cr, y0, y1, mix(c, palette::kWhite, 0.08), mix(c, rgb(0, 0, 0), 0.18));
}

// Draws fn once as is and once turned half a turn about the card centre.
template <typename Fn>
void bothEnds(cairo_t* cr, Fn fn) {
    // fn must use up its own path, because cairo_save does not store the path and a leftover would
    // join that of the second call.
    fn();
    cairo_save(cr);
    // Together these map (x, y) to (kCardWidth - x, kCardHeight - y), so an index 62 from the left
    // edge lands 62 from the right one.
    cairo_translate(cr, kCardWidth, kCardHeight);
    cairo_rotate(cr, M_PI);
    fn();
    cairo_restore(cr);
}

void cornerIndex(cairo_t* cr, const char* rank, Suit suit) {
    Colour c = suitColour(suit);
    bothEnds(cr, [&] {
        fittedTextPath(cr, rank, kSerifBold, kIndexX, kRankCentreY, kRankHeight, kRankMaxWidth);
        setColour(cr, c);
        cairo_fill(cr);
        suitPath(cr, suit, kIndexX, kIndexSuitY, kIndexSuitSize);
        setColour(cr, c);
        cairo_fill(cr);
    });
}

// A flipped pip also gets its gradient ends swapped, so the light end stays at the pip's own top.
// At y 550 with size 90 the shading runs from 595 up to 505.
void pip(cairo_t* cr, Suit suit, double x, double y, double size, bool flipped) {
    suitPath(cr, suit, x, y, size, flipped);
    fillInk(cr, suitColour(suit), flipped ? y + size / 2 : y - size / 2,
            flipped ? y - size / 2 : y + size / 2);
}

// Twelfths let every arrangement use whole rows: the half is 6, thirds are 4 and 8, quarters 3 and
// 9, sixths 2 and 10.
struct PipSpot {
    char column;  // 'L', 'C', 'R'
    int row;      // in twelfths of the pip area: 0 = top row, 12 = bottom row
};

// The classic pip arrangements for 2 to 10.
std::vector<PipSpot> pipLayout(int rank) {
    std::vector<PipSpot> spots;
    auto column = [&](char col, std::initializer_list<int> rows) {
        for (int r : rows) spots.push_back({col, r});
    };
    auto sides = [&](std::initializer_list<int> rows) {
        column('L', rows);
        column('R', rows);
    };
    switch (rank) {
        case 2:
            column('C', {0, 12});
            break;
        case 3:
            column('C', {0, 6, 12});
            break;
        case 4:
            sides({0, 12});
            break;
        case 5:
            sides({0, 12}), column('C', {6});
            break;
        case 6:
            sides({0, 6, 12});
            break;
        case 7:
            sides({0, 6, 12}), column('C', {3});
            break;
        case 8:
            sides({0, 6, 12}), column('C', {3, 9});
            break;
        case 9:
            sides({0, 4, 8, 12}), column('C', {6});
            break;
        case 10:
            sides({0, 4, 8, 12}), column('C', {2, 10});
            break;
    }
    return spots;
}

void pips(cairo_t* cr, Suit suit, int rank) {
    for (const PipSpot& s : pipLayout(rank)) {
        double x = s.column == 'L' ? kPipLeft : s.column == 'R' ? kPipRight : kPipCentre;
        // Row 0 lies at 150, row 3 at 250 and row 12 at 550. Pips below the middle row are turned
        // over; row 6 itself stays upright.
        double y = kPipTop + (kPipBottom - kPipTop) * s.row / 12.0;
        pip(cr, suit, x, y, kPipSize, s.row > 6);
    }
}

void ace(cairo_t* cr, Suit suit) {
    Colour c = suitColour(suit);
    // A fine ring around the big pip, in the suit colour.
    cairo_set_line_width(cr, 3);
    setColour(cr, withAlpha(c, 0.35));
    circle(cr, 250, 350, 178);
    cairo_stroke(cr);
    cairo_set_line_width(cr, 1.5);
    circle(cr, 250, 350, 166);
    cairo_stroke(cr);
    // The twelve dots run along radius 172, midway between the rings of 178 and 166. With a radius
    // of 5 they cover 167 to 177, and they are filled together as one path.
    for (int i = 0; i < 12; ++i) {
        double a = i * M_PI / 6;
        circle(cr, 250 + 172 * std::cos(a), 350 + 172 * std::sin(a), 5);
    }
    setColour(cr, withAlpha(c, 0.5));
    cairo_fill(cr);
    softShadow(
        cr, [&](cairo_t* m) { suitPath(m, suit, 250, 350, kAceSize); }, 10, 0, 6,
        withAlpha(c, 0.25));
    pip(cr, suit, 250, 350, kAceSize, false);
    // Highlight on the upper part of the pip.
    cairo_save(cr);
    suitPath(cr, suit, 250, 350, kAceSize);
    cairo_clip(cr);
    cairo_rectangle(cr, 0, 0, kCardWidth, 330);
    fillVertical(cr, 180, 330, rgb(255, 255, 255, 0.22), rgb(255, 255, 255, 0));
    cairo_restore(cr);
}

void innerFrame(cairo_t* cr, const Colour& tint) {
    roundedRect(cr, kFrameX, kFrameY, kFrameW, kFrameH, 14);
    fillVertical(cr, kFrameY, kFrameY + kFrameH, mix(palette::kIvory, tint, 0.10),
                 mix(palette::kCream, tint, 0.16), true);
    cairo_save(cr);
    // cairo_clip uses up the path that fillVertical kept, so the frame is built again for its
    // border.
    cairo_clip(cr);
    // A fine diagonal lattice behind the figure.
    cairo_set_line_width(cr, 1.2);
    setColour(cr, withAlpha(palette::kGold, 0.30));
    // Each line shifts sideways by the frame's height of 484, so d has to go on to 276 + 484 = 760
    // for the lattice to reach the right-hand corners. The clip cuts off the rest.
    for (double d = -kFrameH; d < kFrameW + kFrameH; d += 22) {
        cairo_move_to(cr, kFrameX + d, kFrameY);
        cairo_line_to(cr, kFrameX + d - kFrameH, kFrameY + kFrameH);
        cairo_move_to(cr, kFrameX + d - kFrameH, kFrameY);
        cairo_line_to(cr, kFrameX + d, kFrameY + kFrameH);
    }
    cairo_stroke(cr);
    // The clip has to end before the border is stroked, or the outer half of its 4 pixels would be
    // lost.
    cairo_restore(cr);
    roundedRect(cr, kFrameX, kFrameY, kFrameW, kFrameH, 14);
    setColour(cr, palette::kGoldDark);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    roundedRect(cr, kFrameX + 9, kFrameY + 9, kFrameW - 18, kFrameH - 18, 8);
    setColour(cr, withAlpha(palette::kGold, 0.9));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

// Expects a closed path already built by the caller, with y0 and y1 as its top and bottom for the
// gradient, and leaves no path behind.
void gold(cairo_t* cr, double y0, double y1) {
    fillVertical(cr, y0, y1, palette::kGoldLight, palette::kGold, true);
    setColour(cr, palette::kGoldDark);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

void jewel(cairo_t* cr, double x, double y, double r, const Colour& c) {
    circle(cr, x, y, r);
    fillRadial(cr, x - r / 3, y - r / 3, 0, r * 1.3, mix(c, palette::kWhite, 0.55), c, true);
    setColour(cr, palette::kGoldDark);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
}

// Crown of the king: five points with balls, a jewelled band.
void kingCrown(cairo_t* cr, double cx, double base, const Colour& gem) {
    const double w = 200, h = 96;
    double l = cx - w / 2;
    cairo_move_to(cr, l, base);
    cairo_line_to(cr, l - 6, base - h);
    cairo_line_to(cr, l + w * 0.25, base - h * 0.45);
    cairo_line_to(cr, cx, base - h * 1.1);
    cairo_line_to(cr, l + w * 0.75, base - h * 0.45);
    cairo_line_to(cr, l + w + 6, base - h);
    cairo_line_to(cr, l + w, base);
    cairo_close_path(cr);
    gold(cr, base - h, base);
    // Only the left, middle and right tips carry balls. With base 236 the middle tip is at about
    // 130 and its ball, 8 higher with radius 11, tops out near 111, just inside the frame's top at
    // 108.
    double tips[3][2] = {{l - 6, base - h}, {cx, base - h * 1.1}, {l + w + 6, base - h}};
    for (auto& t : tips) jewel(cr, t[0], t[1] - 8, 11, palette::kGoldLight);
    // Drawn after the points so that the band covers their foot.
    roundedRect(cr, l - 4, base - 6, w + 8, 26, 6);
    gold(cr, base - 6, base + 20);
    jewel(cr, cx, base + 7, 9, gem);
    jewel(cr, cx - 60, base + 7, 7, rgb(40, 90, 200));
    jewel(cr, cx + 60, base + 7, 7, rgb(40, 90, 200));
}

// Tiara of the queen: three rounded arches with pearls.
void queenCrown(cairo_t* cr, double cx, double base, const Colour& gem) {
    const double w = 180, h = 80;
    double l = cx - w / 2;
    cairo_move_to(cr, l, base);
    cairo_curve_to(cr, l, base - h * 0.7, l + w * 0.2, base - h * 0.8, l + w * 0.3,
                   base - h * 0.55);
    cairo_curve_to(cr, l + w * 0.38, base - h * 1.15, cx - 10, base - h * 1.1, cx, base - h * 1.2);
    cairo_curve_to(cr, cx + 10, base - h * 1.1, l + w * 0.62, base - h * 1.15, l + w * 0.7,
                   base - h * 0.55);
    cairo_curve_to(cr, l + w * 0.8, base - h * 0.8, l + w, base - h * 0.7, l + w, base);
    cairo_close_path(cr);
    gold(cr, base - h * 1.2, base);
    jewel(cr, cx, base - h * 0.55, 16, gem);
    // Seven pearls have six gaps: (180 - 24) / 6 = 26, which places them from x 172 to 328 when cx
    // is 250.
    for (int i = 0; i < 7; ++i) jewel(cr, l + 12 + i * (w - 24) / 6, base + 2, 6, palette::kIvory);
    jewel(cr, cx, base - h * 1.2 - 8, 9, palette::kIvory);
}

// Cap of the jack: a soft cap with a gold band and a plume.
void jackCap(cairo_t* cr, double cx, double base, const Colour& cloth) {
    // The plume comes first so that the cap hides its root.
    cairo_move_to(cr, cx + 30, base - 60);
    cairo_curve_to(cr, cx + 80, base - 140, cx + 130, base - 120, cx + 120, base - 150);
    cairo_curve_to(cr, cx + 150, base - 110, cx + 100, base - 60, cx + 40, base - 40);
    cairo_close_path(cr);
    gold(cr, base - 150, base - 40);
    cairo_move_to(cr, cx - 95, base);
    cairo_curve_to(cr, cx - 95, base - 95, cx + 95, base - 95, cx + 95, base);
    cairo_close_path(cr);
    fillVertical(cr, base - 80, base, mix(cloth, palette::kWhite, 0.2), cloth, true);
    setColour(cr, mix(cloth, rgb(0, 0, 0), 0.4));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    roundedRect(cr, cx - 102, base - 8, 204, 24, 8);
    gold(cr, base - 8, base + 16);
    jewel(cr, cx, base + 4, 8, palette::kIvory);
}

void court(cairo_t* cr, Suit suit, int rank) {
    Colour c = suitColour(suit);
    innerFrame(cr, c);
    // Callers pass 11, 12 or 13; anything else would show a K without a crown.
    const char* letter = rank == 11 ? "J" : rank == 12 ? "Q" : "K";
    Colour gem = isRed(suit) ? rgb(30, 120, 70) : palette::kCardRed;
    if (rank == 13) kingCrown(cr, 250, 236, gem);
    if (rank == 12) queenCrown(cr, 250, 236, gem);
    if (rank == 11) jackCap(cr, 250, 236, isRed(suit) ? palette::kCardRed : rgb(40, 70, 150));
    softShadow(
        cr, [&](cairo_t* m) { fittedTextPath(m, letter, kSerifBold, 250, 388, 190, 230); }, 8, 0, 5,
        withAlpha(palette::kGoldDark, 0.45));
    fittedTextPath(cr, letter, kSerifBold, 250, 388, 190, 230);
    setColour(cr, palette::kGold);
    cairo_set_line_width(cr, 8);
    // The fill then covers the inner half of the 8-pixel line, leaving a gold rim of 4 around the
    // letter.
    cairo_stroke_preserve(cr);
    fillInk(cr, c, 290, 480);
    pip(cr, suit, 250, 540, 58, false);
}

// Jester's head: three-horned cap with bells, face and ruff.
void jester(cairo_t* cr, const Colour& capA, const Colour& capB, const Colour& bell,
            const Colour& ink) {
    const double cx = 250, cy = 330;
    // side is 1 for the left horn, -1 for the right and 0 for the middle. The terms multiplied by
    // side vanish for the middle horn, so separate terms spread its foot from cx - 45 to cx + 45.
    auto horn = [&](double tipX, double tipY, double side) {
        cairo_move_to(cr, cx - 70 * side + (side == 0 ? -45 : 0), cy - 30);
        cairo_curve_to(cr, cx - 80 * side, cy - 120, tipX - 20 * side, tipY + 70, tipX, tipY);
        cairo_curve_to(cr, tipX + 30 * side + (side == 0 ? 40 : 0), tipY + 90, cx + 20 * side + 45,
                       cy - 70, cx + 45 - 20 * side, cy - 30);
        cairo_close_path(cr);
    };
    struct Horn {
        double x, y, side;
        const Colour* col;
    } horns[] = {
        {cx - 120, cy - 170, 1, &capA}, {cx + 120, cy - 170, -1, &capA}, {cx, cy - 200, 0, &capB}};
    for (const Horn& h : horns) {
        horn(h.x, h.y, h.side);
        fillVertical(cr, h.y, cy, mix(*h.col, palette::kWhite, 0.25), *h.col, true);
        setColour(cr, ink);
        cairo_set_line_width(cr, kJesterLine);
        cairo_stroke(cr);
    }
    // A second pass, so that no horn painted later covers a bell.
    for (const Horn& h : horns) jewel(cr, h.x, h.y, 15, bell);
    // Cap band.
    roundedRect(cr, cx - 85, cy - 42, 170, 30, 12);
    fillVertical(cr, cy - 42, cy - 12, mix(bell, palette::kWhite, 0.3), bell, true);
    setColour(cr, ink);
    cairo_set_line_width(cr, kJesterLine);
    cairo_stroke(cr);
    // Ruff: a zigzag collar.
    cairo_move_to(cr, cx - 100, cy + 92);
    // Eleven points 20 apart run from cx - 100 to cx + 100; the five odd ones hang down to cy +
    // 150. The face, painted next, covers as far as about cy + 107.
    for (int i = 0; i <= 10; ++i) {
        double x = cx - 100 + i * 20;
        cairo_line_to(cr, x, cy + (i % 2 ? 150 : 108));
    }
    cairo_line_to(cr, cx + 100, cy + 92);
    cairo_close_path(cr);
    fillVertical(cr, cy + 90, cy + 150, mix(capB, palette::kWhite, 0.3), capB, true);
    setColour(cr, ink);
    cairo_stroke(cr);
    // Face.
    cairo_save(cr);
    cairo_translate(cr, cx, cy + 40);
    cairo_scale(cr, 1, 1.12);
    circle(cr, 0, 0, 60);
    // Restoring before the fill and stroke keeps the oval, already in the path, but draws its
    // outline with an even width.
    cairo_restore(cr);
    fillRadial(cr, cx - 15, cy + 20, 5, 80, rgb(255, 248, 236), rgb(240, 222, 200), true);
    setColour(cr, ink);
    cairo_set_line_width(cr, kJesterLine);
    cairo_stroke(cr);
    for (int s = -1; s <= 1; s += 2) {
        circle(cr, cx + s * 22, cy + 26, 7);
        setColour(cr, ink);
        cairo_fill(cr);
        circle(cr, cx + s * 36, cy + 56, 10);
        setColour(cr, withAlpha(capA, 0.35));
        cairo_fill(cr);
    }
    cairo_move_to(cr, cx - 28, cy + 62);
    cairo_curve_to(cr, cx - 12, cy + 84, cx + 12, cy + 84, cx + 28, cy + 62);
    setColour(cr, ink);
    cairo_set_line_width(cr, 4);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

// Ten corners 36 degrees apart alternate between r and 0.45 r. The first is at -90 degrees,
// straight up, and the closed path is left for the caller to fill.
void star(cairo_t* cr, double cx, double cy, double r) {
    for (int i = 0; i < 10; ++i) {
        double a = -M_PI / 2 + i * M_PI / 5;
        double rr = i % 2 ? r * 0.45 : r;
        if (i == 0) {
            cairo_move_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
        } else {
            cairo_line_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
        }
    }
    cairo_close_path(cr);
}

}  // namespace

// rank is 2 to 14, with 14 as the ace; it indexes kRankText directly, so the caller must keep it
// in that range.
void drawCardFace(cairo_t* cr, Suit suit, int rank) {
    paper(cr);
    static const char* kRankText[] = {"",  "",  "2",  "3", "4", "5", "6", "7",
                                      "8", "9", "10", "J", "Q", "K", "A"};
    cornerIndex(cr, kRankText[rank], suit);
    if (rank <= 10) {
        pips(cr, suit, rank);
    } else if (rank == 14) {
        ace(cr, suit);
    } else {
        court(cr, suit, rank);
    }
}

void drawJoker(cairo_t* cr, bool red) {
    paper(cr);
    Colour ink = red ? palette::kCardRed : palette::kCardBlack;
    // The card is mostly seen at the table's scale (0.4, and half that in a
    // small window): big corner letters, a bold figure and a large name on a
    // dark ribbon keep it legible there, as legible as the ace beside it.
    bothEnds(cr, [&] {
        const char* letters[] = {"J", "O", "K", "E", "R"};
        for (int i = 0; i < 5; ++i) {
            fittedTextPath(cr, letters[i], kSerifBold, kIndexX,
                           kJokerLetterTop + i * kJokerLetterStep, kJokerLetterHeight,
                           kJokerLetterWidth);
        }
        setColour(cr, ink);
        cairo_fill(cr);
        star(cr, kIndexX, kJokerLetterTop + 5 * kJokerLetterStep + 8, 30);
        setColour(cr, red ? palette::kGold : palette::kCardBlack);
        cairo_fill(cr);
    });
    innerFrame(cr, red ? palette::kCardRed : rgb(90, 90, 100));
    cairo_save(cr);
    // The figure, larger, about the middle of its face.
    cairo_translate(cr, 250, 330 + kJesterDrop);
    cairo_scale(cr, kJesterScale, kJesterScale);
    cairo_translate(cr, -250, -330);
    if (red) {
        jester(cr, palette::kCardRed, rgb(40, 80, 170), palette::kGold, palette::kCardRedDark);
    } else {
        jester(cr, rgb(28, 28, 32), rgb(235, 235, 240), rgb(200, 200, 206), rgb(10, 10, 12));
    }
    cairo_restore(cr);
    // The name on a ribbon across the foot of the frame.
    roundedRect(cr, kFrameX + 14, kJokerRibbonY - 40, kFrameW - 28, 80, 12);
    setColour(cr, red ? palette::kCardRedDark : rgb(28, 28, 32));
    cairo_fill(cr);
    fittedTextPath(cr, "JOKER", kSerifBold, 250, kJokerRibbonY, 56, kFrameW - 56);
    setColour(cr, palette::kIvory);
    cairo_fill(cr);
}

void drawCardBack(cairo_t* cr) {
    paper(cr);
    const double m = 24;  // white margin of the back
    const double x0 = m, y0 = m, w = kCardWidth - 2 * m, h = kCardHeight - 2 * m;
    roundedRect(cr, x0, y0, w, h, 22);
    fillRadial(cr, 250, 350, 40, 430, palette::kBackRed, palette::kBackRedDark, true);
    cairo_save(cr);
    cairo_clip(cr);
    // Diamond lattice with a dot on every crossing.
    const double step = 34;
    cairo_set_line_width(cr, 2);
    setColour(cr, withAlpha(palette::kGoldLight, 0.32));
    for (double d = -h; d < w + h; d += step) {
        cairo_move_to(cr, x0 + d, y0);
        cairo_line_to(cr, x0 + d - h, y0 + h);
        cairo_move_to(cr, x0 + d - h, y0);
        cairo_line_to(cr, x0 + d, y0 + h);
    }
    cairo_stroke(cr);
    setColour(cr, withAlpha(palette::kGoldLight, 0.45));
    for (double yy = y0; yy <= y0 + h + step; yy += step / 2) {
        int row = static_cast<int>(std::lround((yy - y0) / (step / 2)));
        // Rows are 17 apart and odd ones start 17 further right, half the 34 between dots, which
        // gives a diamond grid.
        for (double xx = x0 + (row % 2 ? step / 2 : 0); xx <= x0 + w; xx += step) {
            circle(cr, xx, yy, 3);
        }
    }
    cairo_fill(cr);
    cairo_restore(cr);
    // Double gold border.
    roundedRect(cr, x0 + 12, y0 + 12, w - 24, h - 24, 14);
    setColour(cr, palette::kGold);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    roundedRect(cr, x0 + 22, y0 + 22, w - 44, h - 44, 10);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // Central medallion with the game's monogram.
    softShadow(
        cr, [](cairo_t* s) { circle(s, 250, 350, 112); }, 14, 0, 6, rgb(0, 0, 0, 0.5));
    circle(cr, 250, 350, 112);
    fillRadial(cr, 230, 320, 10, 130, rgb(178, 36, 50), palette::kBackRedDark, true);
    setColour(cr, palette::kGold);
    cairo_set_line_width(cr, 7);
    cairo_stroke(cr);
    circle(cr, 250, 350, 96);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    const Suit suits[] = {Suit::Spades, Suit::Hearts, Suit::Clubs, Suit::Diamonds};
    for (int i = 0; i < 4; ++i) {
        double a = -M_PI / 2 + i * M_PI / 2;
        // Spades go to the top, hearts right, clubs bottom and diamonds left. The factor 1.35
        // stretches the ring to suit the tall card: 158 sideways but about 213 up and down.
        suitPath(cr, suits[i], 250 + 158 * std::cos(a), 350 + 158 * std::sin(a) * 1.35, 44);
    }
    setColour(cr, palette::kGoldLight);
    cairo_fill(cr);
    fittedTextPath(cr, "Z", kSerifBold, 250, 350, 104, 120);
    fillVertical(cr, 298, 402, palette::kGoldLight, palette::kGold, true);
    setColour(cr, palette::kGoldDark);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
}

}  // namespace art
