// A picture in memory: 8-bit RGBA pixels, row by row from the top. Used to
// make textures at run time and to read back drawn frames (PngFile writes
// them out).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Geometry.h"
#include "engine/PixelAllocator.h"
#include "engine/PixelRows.h"

namespace engine {

class Image {
  public:
    Image() = default;
    Image(int width, int height, Color4B fill = Color4B(0, 0, 0, 0));
    // An image whose pixels are left unset, for a reader that writes every
    // one of them.
    static Image unfilled(int width, int height);

    // Reads a PNG or JPEG file (a path, not an asset name); an empty image
    // when it cannot be read.
    static Image load(const std::string& path);

    int getWidth() const { return width_; }
    int getHeight() const { return height_; }
    bool empty() const { return width_ == 0 || height_ == 0; }

    // Pixel (0, 0) is the top left; reads outside give transparent black
    // and writes outside are ignored.
    Color4B getPixel(int x, int y) const;
    void setPixel(int x, int y, Color4B color);
    void fillRect(int x, int y, int width, int height, Color4B color);
    // Every pixel's alpha becomes 255 (a drawn frame as a screen shows it).
    void setOpaque();

    // The pixels where they lie, RGBA.
    PixelRows rows() const {
        PixelRows view;
        view.first = rgba_.data();
        view.pitch = size_t(width_) * 4;
        view.width = width_;
        view.height = height_;
        return view;
    }

    const uint8_t* data() const { return rgba_.data(); }
    uint8_t* data() { return rgba_.data(); }

  private:
    int width_ = 0, height_ = 0;
    std::vector<uint8_t, PixelAllocator<uint8_t>> rgba_;
};

}  // namespace engine
