/*
 * Holds the numbers of two particle effects, writes an effect as a property list, and draws the
 * textures and a still preview. The descriptions are built once and shared, and both writePlist
 * and drawParticlePreview take such a description, so a changed number shows in the plist and in
 * the preview alike. The preview computes each particle directly from its age instead of stepping
 * through time, and repeats the same random choices on every call.
 */
#include "ParticleArt.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "Paint.h"
#include "Rng.h"
#include "engine/FileWriter.h"

namespace art {

namespace {

std::vector<ParticleEffect> build() {
    // The braces zero the numbers that are not set below, here gravityX and startSpin.
    ParticleEffect spread{};
    spread.file = "particleSpread.plist";
    spread.texture = "particleSpread.png";
    // A short burst of gold sparks around the more-games button.
    spread.duration = 0.25;
    // Matches the burst exactly: 320 per second for 0.25 s is 80 particles. Raising the rate or
    // duration alone would run into this cap.
    spread.maxParticles = 80;
    spread.emissionRate = 320;
    spread.lifetime = 0.9;
    spread.lifetimeVariance = 0.3;
    spread.angle = 90;
    // 180 either side of 90 covers the full circle, so sparks leave in every direction.
    spread.angleVariance = 180;
    spread.speed = 300;
    spread.speedVariance = 110;
    spread.gravityY = -240;
    spread.positionVarianceX = 20;
    spread.positionVarianceY = 20;
    spread.startSize = 52;
    spread.startSizeVariance = 14;
    spread.endSize = 10;
    spread.endSizeVariance = 4;
    spread.startSpinVariance = 45;
    spread.endSpin = 180;
    spread.endSpinVariance = 90;
    spread.startColor = {1.0, 0.78, 0.22, 1.0};
    spread.startColorVariance = {0.0, 0.12, 0.15, 0.0};
    spread.endColor = {0.95, 0.42, 0.10, 0.0};
    spread.endColorVariance = {0.05, 0.1, 0.05, 0.0};
    spread.additive = false;  // the table is light: additive sparks would vanish

    ParticleEffect win{};
    win.file = "particle_1.plist";
    win.texture = "particle_1.png";
    // Star confetti thrown up from the middle of the table for 3 s.
    win.duration = 3.0;
    // 80 per second for 3 s makes 240 particles, so this cap is not reached.
    win.maxParticles = 260;
    win.emissionRate = 80;
    win.lifetime = 2.4;
    win.lifetimeVariance = 0.6;
    win.angle = 90;
    win.angleVariance = 40;
    win.speed = 900;
    win.speedVariance = 250;
    // Pulls the stars back down within their life: at speed 900 straight up, one peaks about 579
    // points high after 1.3 s and is down to 144 at 2.4 s.
    win.gravityY = -700;
    win.positionVarianceX = 260;
    win.positionVarianceY = 30;
    win.startSize = 56;
    win.startSizeVariance = 18;
    win.endSize = 36;
    win.endSizeVariance = 10;
    win.startSpinVariance = 180;
    win.endSpin = 360;
    win.endSpinVariance = 360;
    win.startColor = {0.75, 0.55, 0.5, 1.0};
    // Wide variances give each star its own tint: red 0.5 to 1, green 0.1 to 1, blue 0 to 1. Alpha
    // does not vary, so the stars start opaque and fade to nothing.
    win.startColorVariance = {0.25, 0.45, 0.5, 0.0};
    win.endColor = {0.75, 0.55, 0.5, 0.0};
    win.endColorVariance = {0.25, 0.45, 0.5, 0.0};
    win.additive = false;
    return {spread, win};
}

// A plist dict alternates keys and values, so each call must be followed by exactly one value.
void key(FILE* f, const char* name) {
    std::fprintf(f, "    <key>%s</key>\n", name);
}
void real(FILE* f, const char* name, double v) {
    key(f, name);
    std::fprintf(f, "    <real>%g</real>\n", v);
}
// The four numbers go out in the order red, green, blue, alpha.
void colour(FILE* f, const char* name, const Rgba& c) {
    key(f, name);
    std::fprintf(f, "    <array>\n");
    for (double v : c) std::fprintf(f, "        <real>%g</real>\n", v);
    std::fprintf(f, "    </array>\n");
}

}  // namespace

const std::vector<ParticleEffect>& particleEffects() {
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // reference.
    static const std::vector<ParticleEffect> kEffects = build();
    return kEffects;
}

bool writePlist(const ParticleEffect& e, const std::string& path, std::string* reason) {
    engine::FileWriter file(path);
    FILE* f = file.stream();
    // With no stream there is nothing to write to; finish() supplies the result and the reason, as
    // it does after a full write.
    if (!f) return file.finish(reason);
    std::fprintf(f,
                 "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                 "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
                 "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
                 "<plist version=\"1.0\">\n<dict>\n");
    key(f, "texture");
    std::fprintf(f, "    <string>%s</string>\n", e.texture.c_str());
    real(f, "duration", e.duration);
    key(f, "maxParticles");
    std::fprintf(f, "    <integer>%d</integer>\n", e.maxParticles);
    real(f, "emissionRate", e.emissionRate);
    real(f, "lifetime", e.lifetime);
    real(f, "lifetimeVariance", e.lifetimeVariance);
    real(f, "angle", e.angle);
    real(f, "angleVariance", e.angleVariance);
    real(f, "speed", e.speed);
    real(f, "speedVariance", e.speedVariance);
    real(f, "gravityX", e.gravityX);
    real(f, "gravityY", e.gravityY);
    real(f, "positionVarianceX", e.positionVarianceX);
    real(f, "positionVarianceY", e.positionVarianceY);
    real(f, "startSize", e.startSize);
    real(f, "startSizeVariance", e.startSizeVariance);
    real(f, "endSize", e.endSize);
    real(f, "endSizeVariance", e.endSizeVariance);
    real(f, "startSpin", e.startSpin);
    real(f, "startSpinVariance", e.startSpinVariance);
    real(f, "endSpin", e.endSpin);
    real(f, "endSpinVariance", e.endSpinVariance);
    colour(f, "startColor", e.startColor);
    colour(f, "startColorVariance", e.startColorVariance);
    colour(f, "endColor", e.endColor);
    colour(f, "endColorVariance", e.endColorVariance);
    key(f, "additive");
    std::fprintf(f, "    %s\n", e.additive ? "<true/>" : "<false/>");
    std::fprintf(f, "</dict>\n</plist>\n");
    return file.finish(reason);
}

// A four-pointed sparkle with a soft glow.
void drawSparkTexture(cairo_t* cr, int w, int h) {
    double cx = w / 2.0, cy = h / 2.0, r = w / 2.0;
    circle(cr, cx, cy, r * 0.55);
    // The glow reaches zero alpha exactly at the circle's edge, so no rim shows. It is painted
    // first, so the sparkle lies over it.
    fillRadial(cr, cx, cy, 0, r * 0.55, rgb(255, 255, 255, 0.7), rgb(255, 255, 255, 0));
    cairo_move_to(cr, cx, cy - r);
    // Both control points sit close to the centre, which bends each side inwards and leaves four
    // thin points.
    cairo_curve_to(cr, cx + r * 0.08, cy - r * 0.08, cx + r * 0.08, cy - r * 0.08, cx + r, cy);
    cairo_curve_to(cr, cx + r * 0.08, cy + r * 0.08, cx + r * 0.08, cy + r * 0.08, cx, cy + r);
    cairo_curve_to(cr, cx - r * 0.08, cy + r * 0.08, cx - r * 0.08, cy + r * 0.08, cx - r, cy);
    cairo_curve_to(cr, cx - r * 0.08, cy - r * 0.08, cx - r * 0.08, cy - r * 0.08, cx, cy - r);
    cairo_close_path(cr);
    fillRadial(cr, cx, cy, 0, r, rgb(255, 255, 255), rgb(235, 235, 235));
}

// A rounded five-pointed star, white with a light bevel.
void drawStarTexture(cairo_t* cr, int w, int h) {
    // The centre is lowered because a star reaches r above it but only about 0.81 r below. At 100
    // x 100 the tips run from y = 7 to about 90.
    double cx = w / 2.0, cy = h / 2.0 + h * 0.03, r = w * 0.46;
    auto star = [&](cairo_t* c) {
        for (int i = 0; i < 10; ++i) {
            // Steps of 36 degrees from straight up; even corners are tips, odd ones the notches at
            // 0.48 r.
            double a = -M_PI / 2 + i * M_PI / 5;
            double rr = i % 2 ? r * 0.48 : r;
            double px = cx + rr * std::cos(a), py = cy + rr * std::sin(a);
            if (i == 0) {
                cairo_move_to(c, px, py);
            } else {
                cairo_line_to(c, px, py);
            }
        }
        cairo_close_path(c);
    };
    star(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, w * 0.06);
    cairo_set_source_rgb(cr, 0.8, 0.8, 0.8);
    // The path is kept for the fill, which then covers the inner half of the line and leaves a
    // grey rim 0.03 w wide outside.
    cairo_stroke_preserve(cr);
    fillRadial(cr, cx - r * 0.2, cy - r * 0.3, 0, r * 1.2, rgb(255, 255, 255), rgb(215, 215, 215));
}

void drawParticlePreview(cairo_t* cr, const ParticleEffect& e, cairo_surface_t* texture, double x,
                         double y, double time) {
    // A fixed seed gives particle i the same path and colours at any time, so previews of one
    // effect at different times match.
    Rng rng(12345);
    auto vary = [&](double base, double var) { return base + var * (rng.unit() * 2 - 1); };
    // With no rate given, this one replaces particles as fast as they die: 100 particles living 2
    // s means 50 per second.
    double rate = e.emissionRate > 0 ? e.emissionRate : e.maxParticles / e.lifetime;
    // A negative duration keeps emitting up to the moment drawn; otherwise births end with the
    // duration. The spark burst has 32 particles at 0.1 s and 80 from 0.25 s on.
    double stop = e.duration < 0 ? time : std::min(time, e.duration);
    int count = std::min(e.maxParticles, static_cast<int>(stop * rate));
    int tw = cairo_image_surface_get_width(texture);
    for (int i = 0; i < count; ++i) {
        double born = i / rate;
        // The lower limit keeps the division by life below from meeting zero or a negative value.
        double life = std::max(0.05, vary(e.lifetime, e.lifetimeVariance));
        double angle = vary(e.angle, e.angleVariance) * M_PI / 180;
        double speed = vary(e.speed, e.speedVariance);
        double px = vary(0, e.positionVarianceX), py = vary(0, e.positionVarianceY);
        double s0 = vary(e.startSize, e.startSizeVariance);
        // A negative end size means the particle keeps its start size.
        double s1 = e.endSize < 0 ? s0 : vary(e.endSize, e.endSizeVariance);
        double spin0 = vary(e.startSpin, e.startSpinVariance);
        double spin1 = vary(e.endSpin, e.endSpinVariance);
        Rgba c0, c1;
        for (int k = 0; k < 4; ++k) {
            c0[k] = std::clamp(vary(e.startColor[k], e.startColorVariance[k]), 0.0, 1.0);
            c1[k] = std::clamp(vary(e.endColor[k], e.endColorVariance[k]), 0.0, 1.0);
        }
        double age = time - born;
        // Skipped only after all random draws are made; leaving earlier would shift the numbers
        // for the particles that follow.
        if (age < 0 || age > life) continue;
        double t = age / life;
        double vx = speed * std::cos(angle), vy = speed * std::sin(angle);
        // Position under constant acceleration: start, plus speed times age, plus half of gravity
        // times age squared.
        double qx = px + vx * age + 0.5 * e.gravityX * age * age;
        double qy = py + vy * age + 0.5 * e.gravityY * age * age;
        double size = s0 + (s1 - s0) * t;
        double spin = spin0 + (spin1 - spin0) * t;
        cairo_save(cr);
        // The y offset is subtracted because the effect's y points up and cairo's down. The calls
        // apply to the texture in reverse: centre it on the origin, scale, turn, then move into
        // place.
        cairo_translate(cr, x + qx, y - qy);
        cairo_rotate(cr, spin * M_PI / 180);
        // Both axes scale by the texture's width, so the texture is taken to be square. A 64 pixel
        // texture at size 32 is drawn at half scale.
        cairo_scale(cr, size / tw, size / tw);
        cairo_translate(cr, -tw / 2.0, -tw / 2.0);
        // Tint: the texture's alpha as a mask under the particle colour,
        // shaded by the texture's grey.
        cairo_set_source_rgba(cr, c0[0] + (c1[0] - c0[0]) * t, c0[1] + (c1[1] - c0[1]) * t,
                              c0[2] + (c1[2] - c0[2]) * t, c0[3] + (c1[3] - c0[3]) * t);
        cairo_mask_surface(cr, texture, 0, 0);
        cairo_restore(cr);
    }
}

}  // namespace art
