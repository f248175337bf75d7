#include "engine/Image.h"

#include <SDL_image.h>

#include <algorithm>

#include "TextureData.h"

namespace engine {

// The fill uses the members, not the arguments, because unfilled() may have raised a negative size
// to 0.
Image::Image(int width, int height, Color4B fill) : Image(unfilled(width, height)) {
    fillRect(0, 0, width_, height_, fill);
}

Image Image::unfilled(int width, int height) {
    Image image;
    image.width_ = std::max(0, width);
    image.height_ = std::max(0, height);
    // Widening to size_t before multiplying keeps a large picture's byte count from overflowing
    // int.
    image.rgba_.resize(size_t(image.width_) * size_t(image.height_) * 4);
    return image;
}

Image Image::load(const std::string& path) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    Image image = imageFromSurface(loaded);
    SDL_FreeSurface(loaded);
    return image;
}

Color4B Image::getPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color4B(0, 0, 0, 0);
    const uint8_t* p = &rgba_[(size_t(y) * size_t(width_) + size_t(x)) * 4];
    return Color4B(p[0], p[1], p[2], p[3]);
}

void Image::setPixel(int x, int y, Color4B color) {
    fillRect(x, y, 1, 1, color);
}

void Image::fillRect(int x, int y, int width, int height, Color4B color) {
    // Clips to the picture: x -2 with width 5 fills columns 0 to 2.
    const int x0 = std::max(0, x), y0 = std::max(0, y);
    const int x1 = std::min(width_, x + width), y1 = std::min(height_, y + height);
    for (int row = y0; row < y1; ++row) {
        uint8_t* p = &rgba_[(size_t(row) * size_t(width_) + size_t(x0)) * 4];
        for (int col = x0; col < x1; ++col, p += 4) {
            p[0] = color.r;
            p[1] = color.g;
            p[2] = color.b;
            p[3] = color.a;
        }
    }
}

void Image::setOpaque() {
    // Alpha is the fourth byte of a pixel, so only indices 3, 7, 11 and so on change.
    for (size_t i = 3; i < rgba_.size(); i += 4) rgba_[i] = 255;
}

}  // namespace engine
