// One picture being drawn: a cairo ARGB surface with its context, and the
// writers that store it as PNG or JPEG.
#pragma once

#include <cairo.h>

#include <string>

namespace art {

class Canvas {
  public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    cairo_t* cr() const { return cr_; }
    cairo_surface_t* surface() const { return surface_; }
    int width() const { return width_; }
    int height() const { return height_; }

    // Writes the picture; false, with the reason, when the file was not
    // written whole.
    bool writePng(const std::string& path, std::string* reason) const;
    bool writeJpg(const std::string& path, int quality, std::string* reason) const;

    // Reads a PNG or JPEG back into a new cairo surface (owned by the
    // caller), or null when the file cannot be read.
    static cairo_surface_t* load(const std::string& path);

  private:
    int width_;
    int height_;
    cairo_surface_t* surface_;
    cairo_t* cr_;
};

// Says in one stderr line that path was not written, and why; false.
bool cannotWrite(const std::string& path, const std::string& reason);

}  // namespace art
