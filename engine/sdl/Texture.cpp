#include "engine/Texture.h"

#include <SDL_image.h>

#include <cstring>

#include "RendererImpl.h"
#include "TextureData.h"
#include "engine/Image.h"

namespace engine {

namespace {
uint64_t nextTextureId() {
    static uint64_t counter = 0;
    return ++counter;
}
}  // namespace

Texture::Data::Data(SDL_Surface* s) : surface(s) {
    // Opaque pictures are copied without blending, which is much cheaper.
    opaque = true;
    for (int y = 0; y < s->h && opaque; ++y) {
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
    if (owner) owner->forget(this);
    if (surface) SDL_FreeSurface(surface);
}

Texture::Texture() : id_(nextTextureId()) {}
Texture::~Texture() = default;

Texture* Texture::createWithImage(const Image& image) {
    return createAutoreleased<Texture>(image);
}

bool Texture::init(const Image& image) {
    SDL_Surface* surface = surfaceFromImage(image);
    if (!surface) return false;
    data_ = std::make_unique<Data>(surface);
    return true;
}

void Texture::setData(std::unique_ptr<Data> data) {
    data_ = std::move(data);
}

int Texture::getPixelsWide() const {
    return data_ ? data_->surface->w : 0;
}
int Texture::getPixelsHigh() const {
    return data_ ? data_->surface->h : 0;
}
Size Texture::getContentSize() const {
    return Size(float(getPixelsWide()), float(getPixelsHigh()));
}

Image Texture::getImage() const {
    return data_ ? imageFromSurface(data_->surface) : Image();
}

Image imageFromSurface(SDL_Surface* surface) {
    SDL_Surface* rgba =
        surface ? SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    if (!rgba) return Image();
    Image image(rgba->w, rgba->h);
    for (int y = 0; y < rgba->h; ++y) {
        std::memcpy(image.data() + size_t(y) * size_t(rgba->w) * 4,
                    static_cast<const uint8_t*>(rgba->pixels) + size_t(y) * size_t(rgba->pitch),
                    size_t(rgba->w) * 4);
    }
    SDL_FreeSurface(rgba);
    return image;
}

SDL_Surface* surfaceFromImage(const Image& image) {
    if (image.empty()) return nullptr;
    SDL_Surface* view = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint8_t*>(image.data()), image.getWidth(), image.getHeight(), 32,
        image.getWidth() * 4, SDL_PIXELFORMAT_RGBA32);
    if (!view) return nullptr;
    SDL_Surface* copy = SDL_ConvertSurfaceFormat(view, kSurfaceFormat, 0);
    SDL_FreeSurface(view);
    return copy;
}

Texture* createTextureFromSurface(SDL_Surface* surface) {
    if (!surface) return nullptr;
    SDL_Surface* converted = surface;
    if (surface->format->format != kSurfaceFormat) {
        converted = SDL_ConvertSurfaceFormat(surface, kSurfaceFormat, 0);
        SDL_FreeSurface(surface);
        if (!converted) return nullptr;
    }
    auto* texture = new Texture();
    texture->setData(std::make_unique<Texture::Data>(converted));
    texture->autorelease();
    return texture;
}

Texture* loadTextureFile(const std::string& path) {
    return createTextureFromSurface(IMG_Load(path.c_str()));
}

}  // namespace engine
