// Averages a picture down to fewer pixels: each new pixel is the mean of the
// area of the old ones it covers, weighted by alpha, so a picture drawn small
// keeps its detail without the shimmer of sampling, and transparent pixels
// lend no colour to the edges next to them.
#pragma once

#include <SDL.h>

namespace engine {

// A new surface of width x height pixels (at most the source's size) in the
// texture format, or null. Does not free the source.
SDL_Surface* downscaleSurface(SDL_Surface* source, int width, int height);

// The pixel count of `points` at `scale` (0 < scale <= 1): at least one.
int scaledPixels(int points, float scale);

}  // namespace engine
