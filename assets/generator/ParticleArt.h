// Particle effects: their textures (in the picture catalogue) and their
// descriptions, written as the engine's particle plists.
#pragma once

#include <cairo.h>

#include <array>
#include <string>
#include <vector>

namespace art {

using Rgba = std::array<double, 4>;

// One particle description; the members are the plist keys of the same
// name (units: seconds, degrees counter-clockwise from the right, points).
struct ParticleEffect {
    std::string file;     // the plist written, e.g. "particle_1.plist"
    std::string texture;  // the particle picture it names
    double duration;      // -1 = forever
    int maxParticles;
    double emissionRate;
    double lifetime, lifetimeVariance;
    double angle, angleVariance;
    double speed, speedVariance;
    double gravityX, gravityY;
    double positionVarianceX, positionVarianceY;
    double startSize, startSizeVariance, endSize, endSizeVariance;
    double startSpin, startSpinVariance, endSpin, endSpinVariance;
    Rgba startColor, startColorVariance, endColor, endColorVariance;
    bool additive;
};

const std::vector<ParticleEffect>& particleEffects();

// Writes the description as an XML property list; false, with the reason,
// when the file was not written whole.
bool writePlist(const ParticleEffect& e, const std::string& path, std::string* reason);

// Particle textures: white shapes, tinted by the particle colours.
void drawSparkTexture(cairo_t* cr, int w, int h);
void drawStarTexture(cairo_t* cr, int w, int h);

// Draws the effect as it looks `time` seconds after it started, with the
// emitter at (x, y) in cairo coordinates (y down; the effect's up is -y).
void drawParticlePreview(cairo_t* cr, const ParticleEffect& e, cairo_surface_t* texture, double x,
                         double y, double time);

}  // namespace art
