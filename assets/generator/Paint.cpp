/*
 * Builds cairo paths, fills them with gradients, and edits pixels for blur, shadow and grain. The
 * shape and text outline helpers only append to the current path, so the caller fills or strokes
 * afterwards; a gradient fill uses the path up unless preserve is set. The pixel routines work
 * directly in the memory of an image surface, so they flush it first and mark it dirty when done.
 * softShadow builds on them: it draws a mask, blurs it and paints a colour through it.
 */
#include "Paint.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "Rng.h"

namespace art {

// The radius is cut to half the shorter side: a 100 x 20 box asked for 18 gets 10 and becomes a
// pill. cairo_arc joins each arc to the one before with a straight line, which supplies the sides.
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    r = std::min(r, std::min(w, h) / 2);
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void circle(cairo_t* cr, double cx, double cy, double r) {
    // Without a new sub-path, cairo_arc would first draw a line from the current point to the
    // circle.
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_close_path(cr);
}

// Takes over p: the context holds its own reference, so the caller's is dropped here. The gradient
// stays the current source, so a later stroke must set its own colour.
static void fillWith(cairo_t* cr, cairo_pattern_t* p, bool preserve) {
    cairo_set_source(cr, p);
    if (preserve) {
        cairo_fill_preserve(cr);
    } else {
        cairo_fill(cr);
    }
    cairo_pattern_destroy(p);
}

void fillVertical(cairo_t* cr, double y0, double y1, const Colour& top, const Colour& bottom,
                  bool preserve) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, top.a);
    cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, bottom.a);
    fillWith(cr, p, preserve);
}

void fillRadial(cairo_t* cr, double cx, double cy, double r0, double r1, const Colour& inner,
                const Colour& outer, bool preserve) {
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, r0, cx, cy, r1);
    cairo_pattern_add_color_stop_rgba(p, 0, inner.r, inner.g, inner.b, inner.a);
    cairo_pattern_add_color_stop_rgba(p, 1, outer.r, outer.g, outer.b, outer.a);
    fillWith(cr, p, preserve);
}

// One horizontal or vertical box-blur pass over 8-bit channels.
static void boxPass(unsigned char* data, int w, int h, int stride, int bpp, int radius,
                    bool horizontal) {
    int n = horizontal ? w : h;
    int lines = horizontal ? h : w;
    std::vector<int> line(static_cast<size_t>(n));
    for (int l = 0; l < lines; ++l) {
        for (int c = 0; c < bpp; ++c) {
            auto at = [&](int i) -> unsigned char& {
                int x = horizontal ? i : l;
                int y = horizontal ? l : i;
                return data[y * stride + x * bpp + c];
            };
            // Results are written back in place, so the sums read from a copy of the line.
            for (int i = 0; i < n; ++i) line[static_cast<size_t>(i)] = at(i);
            int sum = 0;
            int window = 2 * radius + 1;
            for (int i = -radius; i <= radius; ++i)
                sum += line[static_cast<size_t>(std::clamp(i, 0, n - 1))];
            for (int i = 0; i < n; ++i) {
                at(i) = static_cast<unsigned char>(sum / window);
                sum += line[static_cast<size_t>(std::min(i + radius + 1, n - 1))];
                sum -= line[static_cast<size_t>(std::max(i - radius, 0))];
            }
        }
    }
}

void blurSurface(cairo_surface_t* s, int radius) {
    if (radius < 1) return;
    cairo_surface_flush(s);
    int bpp = cairo_image_surface_get_format(s) == CAIRO_FORMAT_A8 ? 1 : 4;
    unsigned char* data = cairo_image_surface_get_data(s);
    int w = cairo_image_surface_get_width(s);
    int h = cairo_image_surface_get_height(s);
    int stride = cairo_image_surface_get_stride(s);
    for (int pass = 0; pass < 3; ++pass) {
        boxPass(data, w, h, stride, bpp, radius, true);
        boxPass(data, w, h, stride, bpp, radius, false);
    }
    cairo_surface_mark_dirty(s);
}

void softShadow(cairo_t* cr, const Shape& shape, double blur, double dx, double dy,
                const Colour& c) {
    cairo_surface_t* target = cairo_get_target(cr);
    int w = cairo_image_surface_get_width(target);
    int h = cairo_image_surface_get_height(target);
    // The mask matches the target pixel for pixel, so cr must draw on an image surface.
    cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, w, h);
    cairo_t* m = cairo_create(mask);
    cairo_matrix_t ctm;
    cairo_get_matrix(cr, &ctm);
    cairo_set_matrix(m, &ctm);
    // The offset follows the copied matrix and scales with it; the blur is counted in pixels and
    // does not.
    cairo_translate(m, dx, dy);
    shape(m);
    cairo_set_source_rgba(m, 0, 0, 0, 1);
    cairo_fill(m);
    cairo_destroy(m);
    // A blur of 8 gives radius 4, spreading up to 12 pixels over three passes; below 1 the edge
    // stays sharp.
    blurSurface(mask, static_cast<int>(std::lround(blur / 2)));
    cairo_save(cr);
    cairo_identity_matrix(cr);
    setColour(cr, c);
    cairo_mask_surface(cr, mask, 0, 0);
    cairo_restore(cr);
    cairo_surface_destroy(mask);
}

void selectFont(cairo_t* cr, const Font& font, double size) {
    cairo_select_font_face(cr, font.family, CAIRO_FONT_SLANT_NORMAL,
                           font.bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
}

void fittedTextPath(cairo_t* cr, const char* text, const Font& font, double cx, double cy,
                    double inkHeight, double maxWidth) {
    selectFont(cr, font, 100);
    cairo_text_extents_t e;
    cairo_text_extents(cr, text, &e);
    // Blank text has no ink height to scale by, so no path is added.
    if (e.height <= 0) return;
    double scale = inkHeight / e.height;
    // Only the width is condensed. Ink 400 x 80 fitted to height 50 scales by 0.625 to 250 wide;
    // with maxWidth 200, sx is 0.8.
    double sx = std::min(1.0, maxWidth / (e.width * scale));
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, scale * sx, scale);
    cairo_move_to(cr, -(e.x_bearing + e.width / 2), -(e.y_bearing + e.height / 2));
    cairo_text_path(cr, text);
    cairo_restore(cr);
}

void labelPath(cairo_t* cr, const char* text, const Font& font, double size, double cx, double cy) {
    selectFont(cr, font, size);
    cairo_text_extents_t e;
    cairo_font_extents_t fe;
    cairo_text_extents(cr, text, &e);
    cairo_font_extents(cr, &fe);
    // Uses the font's ascent and descent, not the letters' ink, so labels of one size share a
    // baseline. Ascent 30 and descent 10 put it 10 below cy.
    double baseline = cy + (fe.ascent - fe.descent) / 2;
    cairo_move_to(cr, cx - e.x_advance / 2, baseline);
    cairo_text_path(cr, text);
}

double textWidth(cairo_t* cr, const char* text, const Font& font, double size) {
    selectFont(cr, font, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, text, &e);
    return e.x_advance;
}

void addGrain(cairo_surface_t* s, Rng& rng, double strength) {
    cairo_surface_flush(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    int w = cairo_image_surface_get_width(s);
    int h = cairo_image_surface_get_height(s);
    int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(data + y * stride);
        for (int x = 0; x < w; ++x) {
            uint32_t p = row[x];
            // One delta serves all three channels, so grain changes brightness. At strength 0.1 a
            // draw of 0.75 adds 13. Drawing before the alpha test uses one number per pixel,
            // whatever the shape.
            int delta = static_cast<int>(std::lround((rng.unit() - 0.5) * 2 * strength * 255));
            if ((p >> 24) != 255) continue;  // premultiplied edges stay untouched
            auto ch = [&](int shift) {
                int v = static_cast<int>((p >> shift) & 0xff) + delta;
                return static_cast<uint32_t>(std::clamp(v, 0, 255)) << shift;
            };
            row[x] = 0xff000000u | ch(16) | ch(8) | ch(0);
        }
    }
    cairo_surface_mark_dirty(s);
}

}  // namespace art
