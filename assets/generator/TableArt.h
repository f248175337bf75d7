// Pictures of the table scenes: the background, buttons, coin, frames,
// pointers, badges, the slider parts and the application icon.
#pragma once

#include <cairo.h>

#include "Paint.h"

#include "Colour.h"

namespace art {

struct FrameStyle {
    Colour fill;
    Colour glow;  // shade along the inside of the border
    Colour outer, line;
};
constexpr FrameStyle kDarkFrame{palette::kDeep, rgb(0, 0, 0, 0.55), palette::kGold,
                                palette::kGoldLight};

// Fills the current path with the gold of every rim, from y0 to y1.
void goldFill(cairo_t* cr, double y0, double y1, bool preserve = false);
// A panel: all border detail within `third` pixels of the edges and a flat
// centre, so it also serves as a nine-slice.
void framePanel(cairo_t* cr, int w, int h, const FrameStyle& s, double third);
// The cream face in a gold rim of every button, round or not: outer and
// inner outline, from y0 to y1.
void raisedFace(cairo_t* cr, const Shape& outer, const Shape& inner, double y0, double y1);
void roundFace(cairo_t* cr, double cx, double cy, double r);

void drawTableBackground(cairo_t* cr, int w, int h);
// The text buttons of every size: a cream face in a gold rim.
void drawButton(cairo_t* cr, int w, int h);
void drawCoin(cairo_t* cr, int w, int h);
// Nine-slice panels; their border stays within the outer third.
void drawFrameLight(cairo_t* cr, int w, int h);  // frame1
void drawFrameFelt(cairo_t* cr, int w, int h);   // frame2
void drawFrameDark(cairo_t* cr, int w, int h);   // frame3, carries white text
void drawTriangle(cairo_t* cr, int w, int h);    // points right
void drawHelpButton(cairo_t* cr, int w, int h);
void drawCircleButton(cairo_t* cr, int w, int h);
void drawStatisticsButton(cairo_t* cr, int w, int h);
// The application icon in vector shapes only, for its scalable (SVG) form:
// the table's rounded square, a card back and the ace of spades fanned, and
// a coin.
void drawAppIconScalable(cairo_t* cr, int w, int h);
// The sound button: a speaker with its waves, or with a red stroke across.
void drawSoundOnButton(cairo_t* cr, int w, int h);
void drawSoundOffButton(cairo_t* cr, int w, int h);
void drawWinMark(cairo_t* cr, int w, int h);
void drawSliderTrack(cairo_t* cr, int w, int h);
void drawSliderProgress(cairo_t* cr, int w, int h);
void drawSliderThumb(cairo_t* cr, int w, int h);
void drawAppIcon(cairo_t* cr, int w, int h);

}  // namespace art
