// A picture's pixels where they lie, for a reader that must not copy them
// first (a screenshot of a whole frame): rows from the top, four bytes a
// pixel, each channel at its own byte of the four.
#pragma once

#include <cstddef>
#include <cstdint>

namespace engine {

struct PixelRows {
    const uint8_t* first = nullptr;  // the top row's first pixel
    size_t pitch = 0;                // bytes from one row to the next
    int width = 0, height = 0;       // in pixels
    // Where each channel lies among a pixel's four bytes.
    uint8_t red = 0, green = 1, blue = 2, alpha = 3;
    // Whether every pixel counts as opaque whatever its alpha byte holds (a
    // drawn frame, whose blending leaves the alpha short of full in places).
    bool opaque = false;

    bool empty() const { return !first || width <= 0 || height <= 0; }
    const uint8_t* row(int y) const { return first + size_t(y) * pitch; }
};

}  // namespace engine
