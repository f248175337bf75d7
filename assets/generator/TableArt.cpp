#include "TableArt.h"

#include <algorithm>
#include <cmath>

#include "Canvas.h"
#include "CardArt.h"
#include "Paint.h"
#include "Rng.h"

namespace art {

namespace {

constexpr uint32_t kFeltSeed = 20240611;  // fixed: the felt grain never changes
// The plates the players' names sit on, pixels: wide enough for a long name
// in the table's 60-point font, high enough to clear the rail lines.
constexpr double kNamePlateWidth = 560;
constexpr double kNamePlateHeight = 88;
// 6 plus half of 88 is 50, the line the names are centred on, so edge and height must change
// together. The top plate spans y 6 to 94 and so covers both rail lines, which run at 34 and 48.
constexpr double kNamePlateEdge = 6;  // from the picture's top or bottom edge
constexpr double kNamePlateRadius = 34;

}  // namespace

// The gradient is placed by y0 and y1, not by the path's own extent; parts of the path beyond them
// take the nearest end colour. The gold stays the current source afterwards, so callers set a new
// colour before stroking.
void goldFill(cairo_t* cr, double y0, double y1, bool preserve) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgb(p, 0.0, 0.98, 0.88, 0.58);
    cairo_pattern_add_color_stop_rgb(p, 0.45, 0.84, 0.65, 0.26);
    cairo_pattern_add_color_stop_rgb(p, 1.0, 0.60, 0.40, 0.12);
    cairo_set_source(cr, p);
    if (preserve) {
        cairo_fill_preserve(cr);
    } else {
        cairo_fill(cr);
    }
    // The context holds its own reference to the pattern, so this drops just the one made here.
    cairo_pattern_destroy(p);
}

// Each shape is called more than once, because filling and clipping use up the path, so a shape
// must add the same outline on each call. The rim is simply the part of the gold outer shape that
// the cream inner shape leaves uncovered.
void raisedFace(cairo_t* cr, const Shape& outer, const Shape& inner, double y0, double y1) {
    softShadow(cr, outer, 8, 0, 4, rgb(60, 40, 20, 0.45));
    outer(cr);
    goldFill(cr, y0, y1, false);
    inner(cr);
    fillVertical(cr, y0, y1, rgb(255, 252, 242), rgb(240, 226, 196), true);
    setColour(cr, withAlpha(palette::kGoldDark, 0.6));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    // Gloss on the upper half of the face.
    cairo_save(cr);
    inner(cr);
    cairo_clip(cr);
    // The clip gives the gloss its outline; the rectangle just has to be wider than the face,
    // which must lie between x 0 and 4000. With y0 8 and y1 92 the gloss ends at 8 + 84 * 0.45 =
    // 45.8.
    cairo_rectangle(cr, 0, y0, 4000, (y1 - y0) * 0.45);
    fillVertical(cr, y0, y0 + (y1 - y0) * 0.45, rgb(255, 255, 255, 0.7), rgb(255, 255, 255, 0.1));
    cairo_restore(cr);
}

// The rim takes 12 percent of the radius: r 50 gives a face of radius 44 inside a rim 6 wide.
void roundFace(cairo_t* cr, double cx, double cy, double r) {
    raisedFace(
        cr, [=](cairo_t* c) { circle(c, cx, cy, r); },
        [=](cairo_t* c) { circle(c, cx, cy, r - r * 0.12); }, cy - r, cy + r);
}

namespace {

// Lays 2 * points corners, even ones at r and odd ones at r * inner, starting straight up so that
// a tip points to the top. inner is a ratio, not a radius: with 5 points the corners are 36
// degrees apart, and r 10 with inner 0.45 puts the notches at 4.5.
void starPath(cairo_t* cr, double cx, double cy, double r, double inner, int points) {
    for (int i = 0; i < 2 * points; ++i) {
        double a = -M_PI / 2 + i * M_PI / points;
        double rr = i % 2 ? r * inner : r;
        if (i == 0) {
            cairo_move_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
        } else {
            cairo_line_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
        }
    }
    cairo_close_path(cr);
}

}  // namespace

// A panel: all border detail within `third` pixels of the edges and a flat
// centre, so it also serves as a nine-slice.
void framePanel(cairo_t* cr, int w, int h, const FrameStyle& s, double third) {
    // Sizes scale with third. For third 100 the corner radius is 45, the rim 14, the two lines lie
    // 30 and 40 inside the padded edge, and the corner diamonds are centred at 65 and end at 75.
    // That leaves the area past 100 flat for stretching; new ornaments must stay under that limit.
    const double r = third * 0.45;
    const double pad = 3;
    auto outer = [&](cairo_t* c) { roundedRect(c, pad, pad, w - 2 * pad, h - 2 * pad, r); };
    outer(cr);
    setColour(cr, s.outer);
    cairo_fill(cr);
    const double rim = third * 0.14;
    roundedRect(cr, pad + rim, pad + rim, w - 2 * (pad + rim), h - 2 * (pad + rim), r - rim);
    setColour(cr, s.fill);
    cairo_fill(cr);
    // Inner shade: a blurred band just inside the rim, kept well inside
    // the outer third so the stretched centre stays flat.
    cairo_save(cr);
    roundedRect(cr, pad + rim, pad + rim, w - 2 * (pad + rim), h - 2 * (pad + rim), r - rim);
    cairo_clip(cr);
    softShadow(
        cr,
        [&](cairo_t* c) {
            // With the even-odd rule the rectangle minus the inner outline is a surround with a
            // hole, so the blur falls inwards from the rim. The rectangle reaches 20 pixels past
            // the panel to keep its own outer edge out of the picture, and the clip set above
            // protects the border already painted.
            cairo_set_fill_rule(c, CAIRO_FILL_RULE_EVEN_ODD);
            cairo_rectangle(c, -20, -20, w + 40, h + 40);
            roundedRect(c, pad + rim, pad + rim, w - 2 * (pad + rim), h - 2 * (pad + rim), r - rim);
        },
        third * 0.35, 0, 0, s.glow);
    cairo_restore(cr);
    const double l1 = rim + third * 0.16, l2 = l1 + third * 0.1;
    roundedRect(cr, pad + l1, pad + l1, w - 2 * (pad + l1), h - 2 * (pad + l1), r - l1 + 4);
    setColour(cr, s.line);
    cairo_set_line_width(cr, third * 0.045);
    cairo_stroke(cr);
    // The radius shrinks with the inset so the lines follow the rim's corners. r - l2 is 0.05 *
    // third, so the floor of 4 takes over once third is below 80.
    roundedRect(cr, pad + l2, pad + l2, w - 2 * (pad + l2), h - 2 * (pad + l2),
                std::max(4.0, r - l2));
    setColour(cr, withAlpha(s.line, 0.6));
    cairo_set_line_width(cr, third * 0.02);
    cairo_stroke(cr);
    // A small diamond in every corner, inside the lines.
    const double d = pad + l2 + third * 0.22, ds = third * 0.1;
    // All four diamonds go into one path and are filled together after the loops.
    for (double cx : {d, w - d}) {
        for (double cy : {d, h - d}) {
            cairo_move_to(cr, cx, cy - ds);
            cairo_line_to(cr, cx + ds * 0.7, cy);
            cairo_line_to(cr, cx, cy + ds);
            cairo_line_to(cr, cx - ds * 0.7, cy);
            cairo_close_path(cr);
        }
    }
    setColour(cr, s.line);
    cairo_fill(cr);
}

namespace {

// A radius of half the inset height makes the ends half circles: h 20 gives a bar 18 high with
// radius 9. The inset of 1 leaves room for the outer half of the 1.2 wide stroke.
void sliderBar(cairo_t* cr, int w, int h, const Colour& top, const Colour& bottom,
               const Colour& edge) {
    const double pad = 1;
    roundedRect(cr, pad, pad, w - 2 * pad, h - 2 * pad, (h - 2 * pad) / 2);
    fillVertical(cr, pad, h - pad, top, bottom, true);
    setColour(cr, edge);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
}

}  // namespace

namespace {

// A diamond path centred on (x, y), halfWidth across and halfHeight up.
void diamond(cairo_t* cr, double x, double y, double halfWidth, double halfHeight) {
    // Only adds to the path, so callers can lay several diamonds and fill them at once.
    cairo_move_to(cr, x, y - halfHeight);
    cairo_line_to(cr, x + halfWidth, y);
    cairo_line_to(cr, x, y + halfHeight);
    cairo_line_to(cr, x - halfWidth, y);
    cairo_close_path(cr);
}

}  // namespace

// Paints felt, fibres and grain first, then the rail, the name plates, the oval and the faint
// suits. The rail, plate and oval sizes are fixed pixels, while their positions follow w and h.
void drawTableBackground(cairo_t* cr, int w, int h) {
    const double cx = w / 2.0, cy = h / 2.0;
    cairo_rectangle(cr, 0, 0, w, h);
    fillRadial(cr, cx, cy, 0, std::hypot(cx, cy), palette::kFeltLight, palette::kFelt);
    // Vignette towards the corners.
    cairo_rectangle(cr, 0, 0, w, h);
    // hypot(cx, cy) is the distance from the centre to a corner. For 1600 by 1200 it is 1000, so
    // this shade starts at 420 and ends at 1050, and the corners get about 92 percent of the way
    // to the dark end.
    fillRadial(cr, cx, cy, h * 0.35, std::hypot(cx, cy) * 1.05, rgb(255, 255, 255, 0),
               withAlpha(palette::kFeltDark, 0.55));
    Rng rng(kFeltSeed);
    // Felt fibres: many short faint strokes in two tones.
    cairo_set_line_width(cr, 1.2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 26000; ++i) {
        // The order of these draws is fixed, because declarators are initialised from left to
        // right; as arguments of a single call their order would be unspecified and the picture
        // could differ between compilers. Half a turn of angles is enough to give a stroke any
        // slope.
        double x = rng.range(0, w), y = rng.range(0, h), a = rng.range(0, M_PI),
               len = rng.range(3, 9);
        bool light = rng.unit() < 0.5;
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + len * std::cos(a), y + len * std::sin(a));
        cairo_set_source_rgba(cr, light ? 1 : 0.25, light ? 1 : 0.35, light ? 1 : 0.2,
                              rng.range(0.04, 0.09));
        cairo_stroke(cr);
    }
    // The grain continues the fibres' generator after 26000 * 6 = 156000 draws. Changing the
    // number of fibres or the draws per fibre therefore changes the grain too.
    addGrain(cairo_get_target(cr), rng, 0.012);
    // Rail: a double gold-brown line around the table, broken at the middle
    // of the top and bottom edges by a plate for each player's name (the
    // names are centred 50 points from those edges).
    const Colour line = rgb(150, 118, 70, 0.55);
    const auto namePlates = [&](cairo_t* c) {
        for (double y : {kNamePlateEdge, h - kNamePlateEdge - kNamePlateHeight})
            roundedRect(c, cx - kNamePlateWidth / 2, y, kNamePlateWidth, kNamePlateHeight,
                        kNamePlateRadius);
    };
    cairo_save(cr);
    // Even-odd turns the full rectangle plus the two plates into a clip with two holes, which
    // breaks the rail lines at the plates. The restore below removes both the clip and the fill
    // rule, so the plates themselves can then be painted.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_rectangle(cr, 0, 0, w, h);
    namePlates(cr);
    cairo_clip(cr);
    roundedRect(cr, 34, 34, w - 68, h - 68, 48);
    setColour(cr, line);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    roundedRect(cr, 48, 48, w - 96, h - 96, 36);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_restore(cr);
    namePlates(cr);
    setColour(cr, withAlpha(palette::kFeltLight, 0.55));
    // The path is kept so that the same two outlines can be stroked in the rail's colour.
    cairo_fill_preserve(cr);
    setColour(cr, line);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // A small diamond at each end of a plate, as on the oval.
    for (double y : {kNamePlateEdge, h - kNamePlateEdge - kNamePlateHeight}) {
        for (double x : {cx - kNamePlateWidth / 2 + 22, cx + kNamePlateWidth / 2 - 22})
            diamond(cr, x, y + kNamePlateHeight / 2, 7, 11);
    }
    setColour(cr, rgb(170, 132, 70, 0.6));
    cairo_fill(cr);
    // The middle line of the table: a faint oval around the pot.
    cairo_save(cr);
    // The squeeze makes an oval 440 wide and 272.8 high from centre to edge. It is undone before
    // the stroke, since a squeezed pen would draw the line thinner at the top and bottom than at
    // the sides.
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, 1, 0.62);
    circle(cr, 0, 0, 440);
    cairo_restore(cr);
    setColour(cr, rgb(255, 255, 255, 0.28));
    cairo_fill_preserve(cr);
    setColour(cr, rgb(150, 118, 70, 0.4));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, 1, 0.62);
    circle(cr, 0, 0, 422);
    cairo_restore(cr);
    setColour(cr, rgb(150, 118, 70, 0.22));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    // Small diamonds where the oval meets its axes.
    const double ends[4][2] = {
        {cx - 440, cy}, {cx + 440, cy}, {cx, cy - 440 * 0.62}, {cx, cy + 440 * 0.62}};
    // These points repeat the outer oval's 440 and 0.62, so they must follow any change to either
    // number.
    for (const auto& e : ends) diamond(cr, e[0], e[1], 9, 14);
    setColour(cr, rgb(170, 132, 70, 0.6));
    cairo_fill(cr);
    // Faint suits in the corners of the rail.
    const Suit suits[] = {Suit::Spades, Suit::Hearts, Suit::Diamonds, Suit::Clubs};
    // The .0 makes the sums double; a braced list does not accept a variable int for a double
    // element.
    const double corners[4][2] = {
        {110, 110}, {w - 110.0, 110}, {110, h - 110.0}, {w - 110.0, h - 110.0}};
    // The four outlines share one path, so the red suits get the same faint brown as the black
    // ones.
    for (int i = 0; i < 4; ++i) suitPath(cr, suits[i], corners[i][0], corners[i][1], 60);
    setColour(cr, rgb(150, 118, 70, 0.22));
    cairo_fill(cr);
}

// Both outlines sit 2 pixels above the padding, which leaves 6 pixels free above and 10 below,
// where the shadow falls. The face is inset by the rim and its radius reduced by the same 7, so
// the corners stay concentric: h 116 gives radii 32 and 25. The inner radius stays positive from a
// height of about 38 pixels.
void drawButton(cairo_t* cr, int w, int h) {
    const double pad = 8, rim = 7;
    const double r = (h - 2 * pad) * 0.32;
    raisedFace(
        cr, [=](cairo_t* c) { roundedRect(c, pad, pad - 2, w - 2 * pad, h - 2 * pad, r); },
        [=](cairo_t* c) {
            roundedRect(c, pad + rim, pad + rim - 2, w - 2 * (pad + rim), h - 2 * (pad + rim),
                        r - rim);
        },
        pad, h - pad);
}

// The radius comes from the width alone, so the picture is meant to be at least as high as wide.
// At 120 pixels r is 56, leaving 4 pixels around the coin for its shadow.
void drawCoin(cairo_t* cr, int w, int h) {
    const double cx = w / 2.0, cy = h / 2.0, r = w / 2.0 - 4;
    softShadow(
        cr, [=](cairo_t* c) { circle(c, cx, cy, r); }, 5, 0, 2, rgb(60, 40, 10, 0.5));
    // Milled edge.
    const int teeth = 36;
    // 72 corners, 5 degrees apart, alternate between r and r - 2.5. The tooth depth is fixed in
    // pixels and does not grow with the coin.
    for (int i = 0; i < 2 * teeth; ++i) {
        double a = i * M_PI / teeth;
        double rr = i % 2 ? r : r - 2.5;
        double px = cx + rr * std::cos(a), py = cy + rr * std::sin(a);
        if (i == 0) {
            cairo_move_to(cr, px, py);
        } else {
            cairo_line_to(cr, px, py);
        }
    }
    cairo_close_path(cr);
    goldFill(cr, cy - r, cy + r, true);
    setColour(cr, palette::kGoldDark);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    circle(cr, cx, cy, r * 0.8);
    fillRadial(cr, cx - r * 0.3, cy - r * 0.35, r * 0.05, r, palette::kGoldLight, palette::kGold,
               true);
    setColour(cr, palette::kGoldDark);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    circle(cr, cx, cy, r * 0.7);
    setColour(cr, withAlpha(palette::kGoldDark, 0.55));
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    // Embossed star: a dark copy offset below, then the light star.
    starPath(cr, cx, cy + 1.5, r * 0.5, 0.45, 5);
    setColour(cr, withAlpha(palette::kGoldDark, 0.8));
    cairo_fill(cr);
    starPath(cr, cx, cy, r * 0.5, 0.45, 5);
    fillVertical(cr, cy - r * 0.5, cy + r * 0.5, rgb(255, 246, 200), palette::kGold);
    // Shine.
    cairo_save(cr);
    // The last transform acts on the circle first: it is flattened, then tilted by about 34
    // degrees, then moved to the upper left. The restore comes before the fill, and the path keeps
    // its shape.
    cairo_translate(cr, cx - r * 0.35, cy - r * 0.45);
    cairo_rotate(cr, -0.6);
    cairo_scale(cr, 1, 0.45);
    circle(cr, 0, 0, r * 0.3);
    cairo_restore(cr);
    setColour(cr, rgb(255, 255, 255, 0.45));
    cairo_fill(cr);
}

void drawFrameLight(cairo_t* cr, int w, int h) {
    // The braces fill FrameStyle in its declared order: fill, glow, outer, line. A third of the
    // shorter side keeps the border within the outer third in both directions.
    framePanel(cr, w, h,
               {palette::kIvory, rgb(190, 160, 110, 0.45), palette::kGold, palette::kGoldDark},
               std::min(w, h) / 3.0);
}

void drawFrameFelt(cairo_t* cr, int w, int h) {
    framePanel(cr, w, h,
               {rgb(98, 140, 100), rgb(30, 60, 30, 0.5), palette::kGoldDark, palette::kGoldLight},
               std::min(w, h) / 3.0);
}

void drawFrameDark(cairo_t* cr, int w, int h) {
    framePanel(cr, w, h, kDarkFrame, std::min(w, h) / 3.0);
}

void drawTriangle(cairo_t* cr, int w, int h) {
    auto shape = [=](cairo_t* c) {
        cairo_move_to(c, w * 0.2, h * 0.14);
        cairo_line_to(c, w * 0.88, h * 0.5);
        cairo_line_to(c, w * 0.2, h * 0.86);
        cairo_close_path(c);
    };
    softShadow(
        cr,
        [&](cairo_t* c) {
            // The outline is stroked here as well, and the path kept, so that the shadow can allow
            // for the thick border drawn below.
            shape(c);
            cairo_set_line_width(c, 10);
            cairo_set_line_join(c, CAIRO_LINE_JOIN_ROUND);
            cairo_stroke_preserve(c);
        },
        6, 0, 3, rgb(60, 30, 10, 0.45));
    shape(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, 12);
    setColour(cr, rgb(110, 40, 20));
    // Half of the 12 wide stroke lies outside the triangle. The fill that follows covers the inner
    // half, which leaves a dark border 6 pixels wide with rounded corners.
    cairo_stroke_preserve(cr);
    fillVertical(cr, h * 0.14, h * 0.86, rgb(250, 150, 80), rgb(205, 70, 40), true);
    cairo_set_line_width(cr, 4);
    setColour(cr, rgb(255, 210, 150));
    cairo_save(cr);
    // Clipping to the triangle uses up its path, so the highlight's line starts afresh and cannot
    // run over the border.
    cairo_clip(cr);
    cairo_move_to(cr, w * 0.25, h * 0.24);
    cairo_line_to(cr, w * 0.76, h * 0.5);
    setColour(cr, rgb(255, 255, 255, 0.35));
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void drawHelpButton(cairo_t* cr, int w, int h) {
    // The 8 pixels of margin leave room for the shadow, and the face sits 1 pixel above the
    // middle. A 100 pixel square gives r 42, so the button spans x 8 to 92 and y 7 to 91.
    const double cx = w / 2.0, cy = h / 2.0 - 1, r = w / 2.0 - 8;
    roundFace(cr, cx, cy, r);
    fittedTextPath(cr, "?", kSerifBold, cx, cy, r * 1.0, r);
    setColour(cr, palette::kTextBrown);
    cairo_fill(cr);
}

void drawCircleButton(cairo_t* cr, int w, int h) {
    const double cx = w / 2.0, cy = h / 2.0 - 1, r = w / 2.0 - 8;
    roundFace(cr, cx, cy, r);
    // Four tiles: more games.
    const Colour tiles[] = {palette::kCardRed, palette::kDeepLight, palette::kGold,
                            palette::kTextBrown};
    const double t = r * 0.42, gap = r * 0.1;
    // i % 2 picks the column and i / 2 the row. With r 100 a tile is 42 wide and the gap 10, so
    // the columns start at cx - 47 and cx + 5 and the block is centred.
    for (int i = 0; i < 4; ++i) {
        double x = cx + (i % 2 ? gap / 2 : -gap / 2 - t);
        double y = cy + (i / 2 ? gap / 2 : -gap / 2 - t);
        roundedRect(cr, x, y, t, t, t * 0.25);
        fillVertical(cr, y, y + t, mix(tiles[i], palette::kWhite, 0.25), tiles[i]);
    }
}

void drawStatisticsButton(cairo_t* cr, int w, int h) {
    const double cx = w / 2.0, cy = h / 2.0 - 1, r = w / 2.0 - 8;
    roundFace(cr, cx, cy, r);
    // Three rising bars on a base line: the player's record.
    const double bar = r * 0.3, gap = r * 0.12, base = cy + r * 0.5;
    const double heights[] = {0.45, 0.75, 1.05};
    for (int i = 0; i < 3; ++i) {
        // Centres three bars and two gaps on cx: with r 100 they run from cx - 57 to cx + 57. The
        // base lies at cy + 50 and the tallest bar ends at cy - 55.
        const double x = cx - 1.5 * bar - gap + i * (bar + gap);
        const double top = base - r * heights[i];
        roundedRect(cr, x, top, bar, base - top, bar * 0.2);
        fillVertical(cr, top, base, mix(palette::kGold, palette::kWhite, 0.2), palette::kGold);
        roundedRect(cr, x, top, bar, base - top, bar * 0.2);
        setColour(cr, palette::kTextBrown);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    }
}

namespace {
// A speaker on a round face, its cone facing right.
void speakerFace(cairo_t* cr, int w, int h, double* cx, double* cy, double* r) {
    *cx = w / 2.0;
    *cy = h / 2.0 - 1;
    *r = w / 2.0 - 8;
    roundFace(cr, *cx, *cy, *r);
    const double x = *cx - *r * 0.5, s = *r * 0.18;
    cairo_move_to(cr, x - s, *cy - s);
    cairo_line_to(cr, x + s * 0.4, *cy - s);
    cairo_line_to(cr, x + s * 2.2, *cy - s * 2.6);
    cairo_line_to(cr, x + s * 2.2, *cy + s * 2.6);
    cairo_line_to(cr, x + s * 0.4, *cy + s);
    cairo_line_to(cr, x - s, *cy + s);
    cairo_close_path(cr);
    setColour(cr, palette::kTextBrown);
    cairo_fill(cr);
}
}  // namespace

void drawSoundOnButton(cairo_t* cr, int w, int h) {
    double cx, cy, r;
    speakerFace(cr, w, h, &cx, &cy, &r);
    setColour(cr, palette::kTextBrown);
    cairo_set_line_width(cr, r * 0.09);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (double wave : {0.28, 0.5}) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx + r * 0.05, cy, r * wave, -M_PI / 4, M_PI / 4);
        cairo_stroke(cr);
    }
}

void drawSoundOffButton(cairo_t* cr, int w, int h) {
    double cx, cy, r;
    speakerFace(cr, w, h, &cx, &cy, &r);
    setColour(cr, palette::kCardRedDark);
    cairo_set_line_width(cr, r * 0.11);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, cx - r * 0.55, cy - r * 0.55);
    cairo_line_to(cr, cx + r * 0.55, cy + r * 0.55);
    cairo_stroke(cr);
}

void drawWinMark(cairo_t* cr, int w, int h) {
    const double cx = w / 2.0, cy = h * 0.42, r = w * 0.36;
    // Ribbon tails behind the rosette.
    for (int s = -1; s <= 1; s += 2) {
        cairo_move_to(cr, cx + s * r * 0.15, cy);
        cairo_line_to(cr, cx + s * r * 0.75, cy + r * 1.55);
        cairo_line_to(cr, cx + s * r * 0.42, cy + r * 1.38);
        cairo_line_to(cr, cx + s * r * 0.22, cy + r * 1.62);
        cairo_line_to(cr, cx - s * r * 0.25, cy + r * 0.2);
        cairo_close_path(cr);
        fillVertical(cr, cy, cy + r * 1.6, rgb(230, 50, 60), palette::kCardRedDark, true);
        setColour(cr, rgb(90, 10, 20));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
    auto scallop = [=](cairo_t* c) {
        const int bumps = 18;
        // Eight steps per bump give 144 steps of 2.5 degrees, enough for the cosine edge to look
        // round. The radius swings between 0.93 r and 1.07 r, and the last step returns to the
        // first point.
        for (int i = 0; i <= bumps * 8; ++i) {
            double a = i * 2 * M_PI / (bumps * 8);
            double rr = r * (1 + 0.07 * std::cos(a * bumps));
            double px = cx + rr * std::cos(a), py = cy + rr * std::sin(a);
            if (i == 0) {
                cairo_move_to(c, px, py);
            } else {
                cairo_line_to(c, px, py);
            }
        }
        cairo_close_path(c);
    };
    softShadow(cr, scallop, 8, 0, 3, rgb(60, 30, 0, 0.5));
    scallop(cr);
    goldFill(cr, cy - r, cy + r, true);
    setColour(cr, palette::kGoldDark);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    circle(cr, cx, cy, r * 0.74);
    fillRadial(cr, cx - r * 0.2, cy - r * 0.3, 2, r, rgb(235, 60, 70), palette::kCardRedDark, true);
    setColour(cr, palette::kGoldLight);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // Crown.
    const double cw = r * 0.9, ch = r * 0.62, base = cy + r * 0.3, l = cx - cw / 2;
    cairo_move_to(cr, l, base);
    cairo_line_to(cr, l - cw * 0.04, base - ch);
    cairo_line_to(cr, l + cw * 0.27, base - ch * 0.45);
    cairo_line_to(cr, cx, base - ch * 1.12);
    cairo_line_to(cr, l + cw * 0.73, base - ch * 0.45);
    cairo_line_to(cr, l + cw * 1.04, base - ch);
    cairo_line_to(cr, l + cw, base);
    cairo_close_path(cr);
    fillVertical(cr, base - ch, base, rgb(255, 240, 170), palette::kGold, true);
    setColour(cr, palette::kGoldDark);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // Starts 2 pixels above the base and is painted last, so the band covers the crown's lower
    // outline.
    roundedRect(cr, l - 2, base - 2, cw + 4, ch * 0.3, 3);
    fillVertical(cr, base, base + ch * 0.3, rgb(255, 240, 170), palette::kGold);
}

void drawSliderTrack(cairo_t* cr, int w, int h) {
    sliderBar(cr, w, h, rgb(196, 184, 166), rgb(228, 220, 206), rgb(140, 118, 96));
}

// Uses the same outline as the track, so at equal sizes the two pictures cover each other exactly.
void drawSliderProgress(cairo_t* cr, int w, int h) {
    sliderBar(cr, w, h, palette::kGoldLight, rgb(214, 140, 50), palette::kGoldDark);
}

void drawSliderThumb(cairo_t* cr, int w, int h) {
    const double cx = w / 2.0, cy = h / 2.0, r = w / 2.0 - 1.5;
    circle(cr, cx, cy, r);
    goldFill(cr, cy - r, cy + r, false);
    circle(cr, cx, cy, r * 0.7);
    // The gradient runs over the whole thumb, not just this smaller circle, so the face shows its
    // middle 70 percent and neither end colour.
    fillVertical(cr, cy - r, cy + r, rgb(255, 252, 242), rgb(236, 222, 192), true);
    setColour(cr, withAlpha(palette::kGoldDark, 0.7));
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
}

void drawAppIconScalable(cairo_t* cr, int w, int h) {
    const double s = w / 256.0;
    roundedRect(cr, 8 * s, 8 * s, w - 16 * s, h - 16 * s, 48 * s);
    fillRadial(cr, w * 0.5, h * 0.4, 0, w * 0.75, palette::kDeepLight, palette::kDeep, true);
    setColour(cr, palette::kGold);
    cairo_set_line_width(cr, 6 * s);
    cairo_stroke(cr);
    const double cw = 100 * s, ch = 140 * s;
    auto card = [&](double x, double y, double angle, bool face) {
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, angle);
        roundedRect(cr, -cw / 2, -ch / 2, cw, ch, 10 * s);
        setColour(cr, face ? palette::kWhite : palette::kCardRedDark);
        cairo_fill_preserve(cr);
        setColour(cr, face ? palette::kTextBrown : palette::kGold);
        cairo_set_line_width(cr, 3 * s);
        cairo_stroke(cr);
        if (face) {
            // A spade: a heart upside down on a short stem.
            const double r = 16 * s;
            cairo_move_to(cr, 0, -r * 2);
            cairo_curve_to(cr, r * 2.4, -r * 0.2, r * 1.2, r * 1.6, 0, r * 0.6);
            cairo_curve_to(cr, -r * 1.2, r * 1.6, -r * 2.4, -r * 0.2, 0, -r * 2);
            cairo_close_path(cr);
            cairo_move_to(cr, 0, r * 0.2);
            cairo_line_to(cr, r * 0.7, r * 1.9);
            cairo_line_to(cr, -r * 0.7, r * 1.9);
            cairo_close_path(cr);
            setColour(cr, rgb(20, 20, 20));
            cairo_fill(cr);
        } else {
            roundedRect(cr, -cw / 2 + 10 * s, -ch / 2 + 10 * s, cw - 20 * s, ch - 20 * s, 6 * s);
            setColour(cr, palette::kGold);
            cairo_set_line_width(cr, 2 * s);
            cairo_stroke(cr);
        }
        cairo_restore(cr);
    };
    card(100 * s, 122 * s, -0.28, false);
    card(150 * s, 118 * s, 0.2, true);
    circle(cr, 190 * s, 190 * s, 34 * s);
    fillRadial(cr, 182 * s, 182 * s, 0, 40 * s, mix(palette::kGold, palette::kWhite, 0.3),
               palette::kGoldDark, true);
    circle(cr, 190 * s, 190 * s, 34 * s);
    setColour(cr, palette::kGoldDark);
    cairo_set_line_width(cr, 3 * s);
    cairo_stroke(cr);
}

void drawAppIcon(cairo_t* cr, int w, int h) {
    // Positions are given for an icon 256 pixels wide and multiplied by s; a 64 pixel icon has s
    // 0.25.
    const double s = w / 256.0;
    roundedRect(cr, 8 * s, 8 * s, w - 16 * s, h - 16 * s, 48 * s);
    fillRadial(cr, w * 0.5, h * 0.4, 0, w * 0.75, palette::kDeepLight, palette::kDeep, true);
    setColour(cr, palette::kGold);
    cairo_set_line_width(cr, 6 * s);
    cairo_stroke(cr);
    // Two cards fanned: the back and the ace of spades.
    auto card = [&](void (*draw)(cairo_t*), double x, double y, double angle) {
        Canvas c(kCardWidth, kCardHeight);
        draw(c.cr());
        double scale = 150 * s / kCardHeight;
        softShadow(
            cr,
            [&](cairo_t* m) {
                // The restore drops the transform but keeps the path, so the caller gets the
                // turned outline with its own matrix back in place.
                cairo_save(m);
                cairo_translate(m, x, y);
                cairo_rotate(m, angle);
                cairo_scale(m, scale, scale);
                roundedRect(m, -kCardWidth / 2.0, -kCardHeight / 2.0, kCardWidth, kCardHeight, 36);
                cairo_restore(m);
            },
            8 * s, 2 * s, 4 * s, rgb(0, 0, 0, 0.5));
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, angle);
        cairo_scale(cr, scale, scale);
        cairo_set_source_surface(cr, c.surface(), -kCardWidth / 2.0, -kCardHeight / 2.0);
        // The filter belongs to the source pattern, so it has to be set after the surface becomes
        // the source.
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BEST);
        cairo_paint(cr);
        cairo_restore(cr);
    };
    // The back goes first, leaning left, so that the ace overlaps it.
    card(drawCardBack, 100 * s, 122 * s, -0.28);
    card([](cairo_t* c) { drawCardFace(c, Suit::Spades, 14); }, 150 * s, 118 * s, 0.2);
    // A coin in front.
    Canvas coin(120, 120);
    drawCoin(coin.cr(), 120, 120);
    cairo_save(cr);
    cairo_translate(cr, 176 * s, 186 * s);
    cairo_scale(cr, 64 * s / 120, 64 * s / 120);
    cairo_set_source_surface(cr, coin.surface(), -60, -60);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BEST);
    cairo_paint(cr);
    cairo_restore(cr);
}

}  // namespace art
