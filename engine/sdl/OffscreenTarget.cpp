#include "engine/OffscreenTarget.h"

#include <cstdio>

#include "RendererImpl.h"
#include "engine/Image.h"

namespace engine {

struct OffscreenTarget::Surface {
    explicit Surface(SDL_Surface* p) : pixels(p) {}
    ~Surface() { SDL_FreeSurface(pixels); }
    // A copy would free the same surface twice.
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;
    SDL_Surface* pixels;
};

std::unique_ptr<OffscreenTarget> OffscreenTarget::create(int width, int height) {
    SDL_Surface* pixels = width > 0 && height > 0
                              ? SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, kSurfaceFormat)
                              : nullptr;
    SDL_Renderer* sdl = pixels ? SDL_CreateSoftwareRenderer(pixels) : nullptr;
    // Covers a size of zero or less, a failed surface and a failed renderer alike;
    // SDL_FreeSurface() accepts the null of the first two.
    if (!sdl) {
        std::fprintf(stderr, "engine: cannot make a %dx%d offscreen surface\n", width, height);
        SDL_FreeSurface(pixels);
        return nullptr;
    }
    auto surface = std::make_unique<Surface>(pixels);
    auto renderer = std::make_unique<Renderer>(std::make_unique<Renderer::Impl>(sdl));
    return std::unique_ptr<OffscreenTarget>(
        new OffscreenTarget(std::move(surface), std::move(renderer)));
}

OffscreenTarget::OffscreenTarget(std::unique_ptr<Surface> surface,
                                 std::unique_ptr<Renderer> renderer)
    : DrawingTarget(std::move(renderer)), surface_(std::move(surface)) {}

OffscreenTarget::~OffscreenTarget() {
    // The surface is a member here and the renderer belongs to the base class, which is destroyed
    // later. Without this call the surface would be freed while the renderer still draws on it.
    releaseRenderer();
}

void OffscreenTarget::getPixelSize(int* width, int* height) const {
    *width = surface_->pixels->w;
    *height = surface_->pixels->h;
}

Image OffscreenTarget::readPixels() {
    // Drawing still queued in the renderer must reach the surface before it is copied.
    getRenderer().impl().flush();
    // Blending leaves the surface's alpha just short of opaque in places;
    // a frame has none.
    Image frame = imageFromSurface(surface_->pixels);
    frame.setOpaque();
    return frame;
}

bool OffscreenTarget::useFramePixels(const std::function<bool(const PixelRows&)>& use) {
    getRenderer().impl().flush();
    const SDL_Surface* surface = surface_->pixels;
    const SDL_PixelFormat* format = surface->format;
    // A channel's byte among the four: its shift in the pixel's 32-bit
    // value, counted from the end that comes first in memory.
    const auto byteOf = [](Uint8 shift) {
        return uint8_t(SDL_BYTEORDER == SDL_LIL_ENDIAN ? shift / 8 : 3 - shift / 8);
    };
    PixelRows rows;
    rows.first = static_cast<const uint8_t*>(surface->pixels);
    rows.pitch = size_t(surface->pitch);
    rows.width = surface->w;
    rows.height = surface->h;
    rows.red = byteOf(format->Rshift);
    rows.green = byteOf(format->Gshift);
    rows.blue = byteOf(format->Bshift);
    rows.alpha = byteOf(format->Ashift);
    rows.opaque = true;
    return use(rows);
}

}  // namespace engine
