// Drawing helpers shared by every picture: shapes, gradients, soft
// shadows, fitted text and grain.
#pragma once

#include <cairo.h>

#include <functional>

#include "Colour.h"

namespace art {

class Rng;

using Shape = std::function<void(cairo_t*)>;  // appends a path to the context

// Appends a rounded rectangle to the current path.
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
// Appends a circle to the current path.
void circle(cairo_t* cr, double cx, double cy, double r);

// Fills the current path with a vertical gradient from top to bottom
// (keeps the path when preserve is set).
void fillVertical(cairo_t* cr, double y0, double y1, const Colour& top, const Colour& bottom,
                  bool preserve = false);
// Fills the current path with a radial gradient around (cx, cy).
void fillRadial(cairo_t* cr, double cx, double cy, double r0, double r1, const Colour& inner,
                const Colour& outer, bool preserve = false);

// Paints a blurred copy of the shape, offset by (dx, dy): a soft shadow or
// a glow. The shape is drawn in the context's current user space.
void softShadow(cairo_t* cr, const Shape& shape, double blur, double dx, double dy,
                const Colour& c);

// Blurs an ARGB32 or A8 image surface in place (three box passes).
void blurSurface(cairo_surface_t* s, int radius);

struct Font {
    const char* family;
    bool bold;
};
constexpr Font kSerifBold{"DejaVu Serif", true};
constexpr Font kSansBold{"DejaVu Sans", true};
constexpr Font kSans{"DejaVu Sans", false};
constexpr Font kCjkBold{"Noto Sans CJK KR", true};

// Appends the outline of text whose ink box is centred on (cx, cy) and is
// inkHeight tall; text wider than maxWidth is condensed to fit.
// Makes the font current on cr at the size.
void selectFont(cairo_t* cr, const Font& font, double size);
void fittedTextPath(cairo_t* cr, const char* text, const Font& font, double cx, double cy,
                    double inkHeight, double maxWidth);
// Appends the outline of text at a font size, centred on (cx, cy) by its
// logical box (for labels whose size is fixed by the scene).
void labelPath(cairo_t* cr, const char* text, const Font& font, double size, double cx, double cy);
// Advance width of text at a font size.
double textWidth(cairo_t* cr, const char* text, const Font& font, double size);

// Adds grain of the given strength (0..1) to the opaque pixels of a surface.
void addGrain(cairo_surface_t* s, Rng& rng, double strength);

}  // namespace art
