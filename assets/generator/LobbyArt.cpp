#include "LobbyArt.h"

#include <cmath>

#include "Paint.h"
#include "Suits.h"
#include "TableArt.h"

namespace art {

namespace {

const Colour kNight = rgb(10, 34, 40);
const Colour kRowTop = rgb(40, 98, 104);
const Colour kRowBottom = rgb(20, 62, 68);
const Colour kAccent = rgb(120, 210, 220);  // the lobby's radio-blue accent

// Three arcs of a radio signal, opening to the right of (cx, cy).
void signal(cairo_t* cr, double cx, double cy, double r, const Colour& c) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, r * 0.16);
    setColour(cr, c);
    circle(cr, cx, cy, r * 0.14);
    cairo_fill(cr);
    for (int i = 1; i <= 3; ++i) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx, cy, r * 0.32 * i, -M_PI / 4, M_PI / 4);
        cairo_stroke(cr);
    }
}

// A dark rounded row plate with a light top edge.
void rowPlate(cairo_t* cr, double x, double y, double w, double h) {
    softShadow(
        cr, [=](cairo_t* c) { roundedRect(c, x, y, w, h, 22); }, 8, 0, 4, rgb(0, 0, 0, 0.5));
    roundedRect(cr, x, y, w, h, 22);
    fillVertical(cr, y, y + h, kRowTop, kRowBottom, true);
    setColour(cr, withAlpha(palette::kGold, 0.85));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    roundedRect(cr, x + 6, y + 5, w - 12, h * 0.4, 18);
    fillVertical(cr, y + 5, y + 5 + h * 0.4, rgb(255, 255, 255, 0.16), rgb(255, 255, 255, 0));
}

}  // namespace

void drawLobbyBackground(cairo_t* cr, int w, int h) {
    cairo_rectangle(cr, 0, 0, w, h);
    fillVertical(cr, 0, h, palette::kDeepLight, kNight);
    cairo_rectangle(cr, 0, 0, w, h);
    fillRadial(cr, w / 2.0, h * 0.38, 0, h * 0.7, rgb(120, 210, 220, 0.16), rgb(0, 0, 0, 0));
    // A faint diagonal band of suits.
    const Suit suits[] = {Suit::Spades, Suit::Hearts, Suit::Clubs, Suit::Diamonds};
    int k = 0;
    for (double y = 60; y < h; y += 150) {
        for (double x = (static_cast<int>(y / 150) % 2) * 75.0; x < w + 75; x += 150) {
            suitPath(cr, suits[k++ % 4], x, y, 46);
        }
    }
    setColour(cr, rgb(255, 255, 255, 0.035));
    cairo_fill(cr);
    const Colour line = withAlpha(palette::kGold, 0.5);
    roundedRect(cr, 34, 34, w - 68, h - 68, 48);
    setColour(cr, line);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    roundedRect(cr, 48, 48, w - 96, h - 96, 36);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // The room's sign in the middle, above the buttons.
    signal(cr, w / 2.0 - 60, 620, 160, rgb(120, 210, 220, 0.12));
}

void drawNamePlate(cairo_t* cr, int w, int h) {
    // The edit box covers the middle (800 x 250, taller than the plate):
    // what shows are the plate's two ends, each with a medallion.
    framePanel(cr, w, h, kDarkFrame, 54);
    const double visible = (w - 800) / 2.0;  // width of each end that shows
    const double r = visible * 0.42;
    const Suit suits[] = {Suit::Spades, Suit::Hearts};
    for (int i = 0; i < 2; ++i) {
        double cx = i == 0 ? visible / 2 + 4 : w - visible / 2 - 4, cy = h / 2.0;
        circle(cr, cx, cy, r);
        goldFill(cr, cy - r, cy + r);
        circle(cr, cx, cy, r * 0.8);
        fillVertical(cr, cy - r, cy + r, palette::kDeepLight, palette::kDeep);
        suitPath(cr, suits[i], cx, cy, r * 0.95);
        setColour(cr, palette::kGoldLight);
        cairo_fill(cr);
    }
}

void drawEditField(cairo_t* cr, int w, int h) {
    // Stretched to 800 x 250 over the 230-high name plate: clear rows above
    // and below keep the field within the plate.
    const double clear = h * 0.13;
    roundedRect(cr, 2, clear, w - 4, h - 2 * clear, w * 0.2);
    setColour(cr, rgb(0, 0, 0, 0.42));
    cairo_fill_preserve(cr);
    setColour(cr, withAlpha(kAccent, 0.8));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
}

void drawHostRow(cairo_t* cr, int w, int h) {
    // The table is 34 px narrower than the row: keep the detail left of it.
    const double visible = w - 34;
    rowPlate(cr, 12, 10, visible - 24, h - 20);
    signal(cr, 62, h / 2.0, 70, kAccent);
    // Chevron: tap to join.
    cairo_move_to(cr, visible - 80, h / 2.0 - 26);
    cairo_line_to(cr, visible - 54, h / 2.0);
    cairo_line_to(cr, visible - 80, h / 2.0 + 26);
    cairo_set_line_width(cr, 9);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setColour(cr, palette::kGoldLight);
    cairo_stroke(cr);
}

void drawMemberRow(cairo_t* cr, int w, int h) {
    rowPlate(cr, 10, 12, w - 20, h - 24);
    // Gold accent bar before the name.
    roundedRect(cr, 28, 40, 12, h - 80, 6);
    fillVertical(cr, 40, h - 40, palette::kGoldLight, palette::kGold);
    // A recess for the row's button.
    circle(cr, 878, h / 2.0, 60);
    setColour(cr, rgb(0, 0, 0, 0.25));
    cairo_fill(cr);
}

void drawHostListFrame(cairo_t* cr, int w, int h) {
    // The frame is centred on the 900 x 960 grey panel and 15 px larger on
    // every side except the top (20): the rim lies outside the panel, clear
    // of the title and the close button in the panel's top band.
    const double rim = 14;
    const double side = (w - 900) / 2.0, top = (h - 960) / 2.0;
    const double header = top + 120;  // the table's top edge
    const double laneX = side + 866;  // right of the 866-wide table
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    roundedRect(cr, side - rim, top - rim, 900 + 2 * rim, 960 + 2 * rim, 24);
    roundedRect(cr, side, top, 900, 960, 10);
    goldFill(cr, top - rim, top + 960 + rim);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    // Divider under the title and the scroll lane on the right.
    cairo_rectangle(cr, side, header - 4, 900, 8);
    goldFill(cr, header - 4, header + 4);
    cairo_rectangle(cr, laneX, header + 4, 900 - 866, 960 - 120 - 4);
    fillVertical(cr, header, top + 960, rgb(34, 34, 34, 0.85), rgb(56, 56, 56, 0.85));
    roundedRect(cr, laneX + 9, header + 24, 900 - 866 - 18, 160, 8);
    setColour(cr, withAlpha(palette::kGoldLight, 0.7));
    cairo_fill(cr);
}

void drawPopup(cairo_t* cr, int w, int h) {
    softShadow(
        cr, [=](cairo_t* c) { roundedRect(c, 10, 10, w - 20, h - 20, 40); }, 16, 0, 8,
        rgb(0, 0, 0, 0.6));
    framePanel(cr, w, h, kDarkFrame, 80);
    // A line between the question and the two buttons.
    cairo_move_to(cr, 110, h - 250);
    cairo_line_to(cr, w - 110, h - 250);
    setColour(cr, withAlpha(kAccent, 0.5));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

void drawOutButton(cairo_t* cr, int w, int h) {
    const double cx = w / 2.0, cy = h / 2.0 - 1, r = w / 2.0 - 6;
    softShadow(
        cr, [=](cairo_t* c) { circle(c, cx, cy, r); }, 6, 0, 3, rgb(0, 0, 0, 0.5));
    circle(cr, cx, cy, r);
    goldFill(cr, cy - r, cy + r);
    circle(cr, cx, cy, r * 0.84);
    fillRadial(cr, cx - r * 0.25, cy - r * 0.3, 2, r, rgb(240, 80, 80), palette::kCardRedDark);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, r * 0.2);
    setColour(cr, palette::kWhite);
    const double d = r * 0.36;
    cairo_move_to(cr, cx - d, cy - d);
    cairo_line_to(cr, cx + d, cy + d);
    cairo_move_to(cr, cx + d, cy - d);
    cairo_line_to(cr, cx - d, cy + d);
    cairo_stroke(cr);
}

void drawCloseButton(cairo_t* cr, int w, int h) {
    const double cx = w / 2.0, cy = h / 2.0 - 1, r = w / 2.0 - 8;
    roundFace(cr, cx, cy, r);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, r * 0.2);
    setColour(cr, palette::kTextBrown);
    const double d = r * 0.34;
    cairo_move_to(cr, cx - d, cy - d);
    cairo_line_to(cr, cx + d, cy + d);
    cairo_move_to(cr, cx + d, cy - d);
    cairo_line_to(cr, cx - d, cy + d);
    cairo_stroke(cr);
}

}  // namespace art
