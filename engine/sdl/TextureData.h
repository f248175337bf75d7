// The SDL side of a Texture: the pixels on a surface and, once drawn, their
// copy on one renderer.
#pragma once

#include <SDL.h>

#include <string>

#include "engine/Image.h"
#include "engine/Renderer.h"
#include "engine/Texture.h"

namespace engine {

// Every texture surface and the offscreen surface use this format, so blits
// need no conversion.
constexpr Uint32 kSurfaceFormat = SDL_PIXELFORMAT_ARGB8888;

struct Texture::Data {
    SDL_Surface* surface = nullptr;   // owned, kSurfaceFormat
    bool opaque = false;              // every pixel has full alpha
    Renderer::Impl* owner = nullptr;  // the renderer holding `device`
    SDL_Texture* device = nullptr;    // owned by `owner`'s SDL renderer

    // Takes the surface (in kSurfaceFormat). A picture known to have no
    // see-through pixel (it came without an alpha channel) is not looked
    // through for one.
    explicit Data(SDL_Surface* s, bool knownOpaque = false);
    ~Data();
    Data(const Data&) = delete;
    Data& operator=(const Data&) = delete;
};

// Copies any surface into an image; empty on failure. Does not free it.
Image imageFromSurface(SDL_Surface* surface);
// A surface of the image's pixels in kSurfaceFormat (a copy), or null.
SDL_Surface* surfaceFromImage(const Image& image);

// The surface averaged down to `scale` of its size, in kSurfaceFormat; frees
// the surface. Null when that fails.
SDL_Surface* reduceSurface(SDL_Surface* surface, float scale);
// A texture taking ownership of the surface (converted to kSurfaceFormat,
// and kept at `scale` of its pixels when that is below 1), auto-released;
// null when the surface is null or cannot be converted.
Texture* createTextureFromSurface(SDL_Surface* surface, float scale = 1);
// The picture file at `path` as a texture (at `scale` of its pixels), or
// null.
Texture* loadTextureFile(const std::string& path, float scale = 1);

}  // namespace engine
