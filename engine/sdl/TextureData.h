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

    // Takes the surface (in kSurfaceFormat).
    explicit Data(SDL_Surface* s);
    ~Data();
    Data(const Data&) = delete;
    Data& operator=(const Data&) = delete;
};

// Copies any surface into an image; empty on failure. Does not free it.
Image imageFromSurface(SDL_Surface* surface);
// A surface of the image's pixels in kSurfaceFormat (a copy), or null.
SDL_Surface* surfaceFromImage(const Image& image);

// A texture taking ownership of the surface (converted to kSurfaceFormat),
// auto-released; null when the surface is null or cannot be converted.
Texture* createTextureFromSurface(SDL_Surface* surface);
// The picture file at `path` as a texture, or null.
Texture* loadTextureFile(const std::string& path);

}  // namespace engine
