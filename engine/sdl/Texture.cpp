/*
 * Turns images and SDL surfaces into textures and back. Loading and creation convert or shrink the
 * pixels into a surface, which setData stores together with a size in points. That size comes from
 * the picture before shrinking, so layouts do not depend on the scale. Surfaces change hands on
 * the way: reduceSurface and createTextureFromSurface take over the one they are given, and Data
 * frees the final one.
 */
#include "engine/Texture.h"

#include <SDL_image.h>

#include <cstring>

#include "Downscale.h"
#include "RendererImpl.h"
#include "TextureData.h"
#include "engine/Image.h"

namespace engine {

namespace {
uint64_t nextTextureId() {
    static uint64_t counter = 0;
    // Ids start at 1 and are not reused when a texture is destroyed.
    return ++counter;
}
}  // namespace

Texture::Data::Data(SDL_Surface* s, bool knownOpaque) : surface(s) {
    // Opaque pictures are copied without blending, which is much cheaper.
    opaque = true;
    // Stops at the first pixel that is not fully opaque. Pixels are read as 32 bits with alpha in
    // the top byte, so the surface must already have such a format. With knownOpaque the scan is
    // skipped.
    for (int y = 0; y < s->h && opaque && !knownOpaque; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) +
                                                            y * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            if ((row[x] >> 24) != 0xFF) {
                opaque = false;
                break;
            }
        }
    }
}

Texture::Data::~Data() {
    // The owner is told first, while this object and its surface still exist.
    if (owner) owner->forget(this);
    if (surface) SDL_FreeSurface(surface);
}

Texture::Texture() : id_(nextTextureId()) {}
// Defined here because destroying the unique_ptr needs the complete Data type.
Texture::~Texture() = default;

Texture* Texture::createWithImage(const Image& image, float scale) {
    return createAutoreleased<Texture>(image, scale);
}

bool Texture::init(const Image& image, float scale) {
    SDL_Surface* surface = surfaceFromImage(image);
    if (surface && scale < 1) surface = reduceSurface(surface, scale);
    if (!surface) return false;
    // A 200 by 100 image at scale 0.5 keeps a content size of 200 by 100, though it has about half
    // as many pixels on each side.
    setData(std::make_unique<Data>(surface),
            Size(float(image.getWidth()), float(image.getHeight())));
    return true;
}

void Texture::setData(std::unique_ptr<Data> data, Size points) {
    // Stored first, since the fallback below reads the pixel size from data_.
    data_ = std::move(data);
    if (points == Size()) points = Size(float(getPixelsWide()), float(getPixelsHigh()));
    contentSize_ = points;
}

int Texture::getPixelsWide() const {
    return data_ ? data_->surface->w : 0;
}
int Texture::getPixelsHigh() const {
    return data_ ? data_->surface->h : 0;
}
size_t Texture::getPixelBytes() const {
    // Four bytes a pixel, multiplied as size_t so that large pictures do not overflow an int.
    return size_t(getPixelsWide()) * size_t(getPixelsHigh()) * 4;
}

Image Texture::getImage() const {
    return data_ ? imageFromSurface(data_->surface) : Image();
}

Image imageFromSurface(SDL_Surface* surface) {
    if (!surface || surface->w <= 0 || surface->h <= 0) return Image();
    Image image = Image::unfilled(surface->w, surface->h);
    if (SDL_ConvertPixels(surface->w, surface->h, surface->format->format, surface->pixels,
                          surface->pitch, SDL_PIXELFORMAT_RGBA32, image.data(),
                          surface->w * 4) != 0)
        return Image();
    return image;
}

SDL_Surface* surfaceFromImage(const Image& image) {
    if (image.empty()) return nullptr;
    // The view borrows the image's bytes, and SDL wants a non-const pointer though they are just
    // read here. The converted copy has its own pixels, belongs to the caller and may outlive the
    // image.
    SDL_Surface* view = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint8_t*>(image.data()), image.getWidth(), image.getHeight(), 32,
        image.getWidth() * 4, SDL_PIXELFORMAT_RGBA32);
    if (!view) return nullptr;
    SDL_Surface* copy = SDL_ConvertSurfaceFormat(view, kSurfaceFormat, 0);
    SDL_FreeSurface(view);
    return copy;
}

SDL_Surface* reduceSurface(SDL_Surface* surface, float scale) {
    SDL_Surface* reduced =
        downscaleSurface(surface, scaledPixels(surface->w, scale), scaledPixels(surface->h, scale));
    // The source is freed even when shrinking fails, so callers must not touch it again.
    SDL_FreeSurface(surface);
    return reduced;
}

Texture* createTextureFromSurface(SDL_Surface* surface, float scale) {
    if (!surface) return nullptr;
    // Read now, because the surface may be freed below.
    const Size points(float(surface->w), float(surface->h));
    const bool noAlpha = surface->format->Amask == 0;  // a JPEG, say
    SDL_Surface* converted = surface;
    if (scale < 1) {
        converted = reduceSurface(surface, scale);
    } else if (surface->format->format != kSurfaceFormat) {
        converted = SDL_ConvertSurfaceFormat(surface, kSurfaceFormat, 0);
        SDL_FreeSurface(surface);
    }
    if (!converted) return nullptr;
    auto* texture = new Texture();
    texture->setData(std::make_unique<Texture::Data>(converted, noAlpha), points);
    texture->autorelease();
    return texture;
}

Texture* loadTextureFile(const std::string& path, float scale) {
    // IMG_Load returns null for a file it cannot read, and the result is then a null texture.
    return createTextureFromSurface(IMG_Load(path.c_str()), scale);
}

}  // namespace engine
