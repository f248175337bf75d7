#include "Downscale.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "TextureData.h"

namespace engine {

namespace {
// How the old pixels along one axis fall on the new ones: old pixel i lies
// in new pixel target[i] with weight first[i] and in the next one with
// weight second[i] (weights are shares of a new pixel's area, so the
// weights a new pixel gets sum to 1).
struct Spread {
    std::vector<int> target;
    std::vector<float> first, second;
};

Spread spread(int from, int to) {
    Spread s;
    s.target.resize(size_t(from));
    s.first.resize(size_t(from));
    s.second.resize(size_t(from));
    const double step = double(from) / double(to);  // old pixels per new one, at least 1
    for (int i = 0; i < from; ++i) {
        const int t = std::min(int(i / step), to - 1);
        const double edge = (t + 1) * step;  // where new pixel t ends, in old pixels
        const double inside = t + 1 < to ? std::min(1.0, edge - i) : 1.0;
        s.target[size_t(i)] = t;
        s.first[size_t(i)] = float(inside / step);
        s.second[size_t(i)] = float((1.0 - inside) / step);
    }
    return s;
}

// Adds one old pixel (premultiplied by alpha) to a new one.
void add(float* into, const float* pixel, float weight) {
    for (int c = 0; c < 4; ++c) into[c] += pixel[c] * weight;
}
}  // namespace

int scaledPixels(int points, float scale) {
    return std::max(1, int(std::lround(points * double(scale))));
}

SDL_Surface* downscaleSurface(SDL_Surface* source, int width, int height) {
    // Any 32-bit format is read as it is; others are converted first.
    const bool convert = source->format->BytesPerPixel != 4;
    SDL_Surface* in = convert ? SDL_ConvertSurfaceFormat(source, kSurfaceFormat, 0) : source;
    if (!in) return nullptr;
    width = std::clamp(width, 1, in->w);
    height = std::clamp(height, 1, in->h);
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, kSurfaceFormat);
    if (out) {
        const SDL_PixelFormat* f = in->format;
        const Spread across = spread(in->w, width), down = spread(in->h, height);
        // Two rows of new pixels in the making (a, r, g, b premultiplied),
        // and one old row reduced across.
        std::vector<float> rows(size_t(width) * 8), reduced(size_t(width) * 4);
        for (int y = 0; y < in->h; ++y) {
            std::fill(reduced.begin(), reduced.end(), 0.0f);
            const auto* row = reinterpret_cast<const uint32_t*>(
                static_cast<const uint8_t*>(in->pixels) + size_t(y) * size_t(in->pitch));
            for (int x = 0; x < in->w; ++x) {
                const uint32_t p = row[x];
                const float a = f->Amask ? float((p & f->Amask) >> f->Ashift) : 255.0f;
                const float pixel[4] = {a, float((p & f->Rmask) >> f->Rshift) * a,
                                        float((p & f->Gmask) >> f->Gshift) * a,
                                        float((p & f->Bmask) >> f->Bshift) * a};
                const size_t i = size_t(x), t = size_t(across.target[i]);
                add(&reduced[t * 4], pixel, across.first[i]);
                if (across.second[i] > 0) add(&reduced[t * 4 + 4], pixel, across.second[i]);
            }
            // Old rows reach new rows in order: this one adds to the row in
            // the making and perhaps to the one after it.
            const size_t i = size_t(y);
            const int t = down.target[i];
            for (size_t x = 0; x < size_t(width); ++x) {
                add(&rows[x * 4], &reduced[x * 4], down.first[i]);
                if (down.second[i] > 0)
                    add(&rows[(size_t(width) + x) * 4], &reduced[x * 4], down.second[i]);
            }
            // New row t is whole once its last old row is in.
            if (y + 1 < in->h && down.target[i + 1] == t) continue;
            auto* target = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(out->pixels) +
                                                       size_t(t) * size_t(out->pitch));
            for (int x = 0; x < width; ++x) {
                const float* p = &rows[size_t(x) * 4];
                const auto channel = [a = p[0]](float premultiplied) {
                    return a > 0 ? uint32_t(std::clamp(std::lround(premultiplied / a), 0L, 255L))
                                 : 0u;
                };
                const uint32_t alpha = uint32_t(std::clamp(std::lround(p[0]), 0L, 255L));
                target[x] = alpha << 24 | channel(p[1]) << 16 | channel(p[2]) << 8 | channel(p[3]);
            }
            // The next row in the making moves up.
            std::copy(rows.begin() + width * 4, rows.end(), rows.begin());
            std::fill(rows.begin() + width * 4, rows.end(), 0.0f);
        }
    }
    if (convert) SDL_FreeSurface(in);
    return out;
}

}  // namespace engine
