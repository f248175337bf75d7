/*
 * Wraps one cairo image surface and moves its pixels to and from picture files. PNGs go through
 * cairo and JPEGs through SDL_image, but both writers send their bytes through an
 * engine::FileWriter, record a failure with fail and let finish give the result. load makes a
 * surface that belongs to no Canvas.
 */
#include "Canvas.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstring>

#include "engine/FileWriter.h"

namespace art {

// surface_ must stay declared before cr_ in the class: members are initialised in declaration
// order and cr_ is created from surface_.
Canvas::Canvas(int width, int height)
    : width_(width),
      height_(height),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      cr_(cairo_create(surface_)) {}

Canvas::~Canvas() {
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

namespace {
// cairo stops at the first block that fails and returns this status from
// cairo_surface_write_to_png_stream.
cairo_status_t writeToFile(void* writer, const unsigned char* data, unsigned int length) {
    return static_cast<engine::FileWriter*>(writer)->write(data, length) ? CAIRO_STATUS_SUCCESS
                                                                         : CAIRO_STATUS_WRITE_ERROR;
}
}  // namespace

bool Canvas::writePng(const std::string& path, std::string* reason) const {
    cairo_surface_flush(surface_);
    engine::FileWriter file(path);
    const cairo_status_t status = cairo_surface_write_to_png_stream(surface_, writeToFile, &file);
    if (status != CAIRO_STATUS_SUCCESS) file.fail(cairo_status_to_string(status));
    return file.finish(reason);
}

bool Canvas::writeJpg(const std::string& path, int quality, std::string* reason) const {
    cairo_surface_flush(surface_);
    engine::FileWriter file(path);
    // cairo's ARGB32 is one native 32-bit word per pixel, the layout of
    // SDL's ARGB8888; a JPEG has no alpha, so premultiplication is moot.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(
        cairo_image_surface_get_data(surface_), width_, height_, 32,
        cairo_image_surface_get_stride(surface_), SDL_PIXELFORMAT_ARGB8888);
    // SDL_FALSE leaves the FILE open when out is closed, because file still owns it and has to
    // finish it.
    SDL_RWops* out = file.stream() ? SDL_RWFromFP(file.stream(), SDL_FALSE) : nullptr;
    if (!s || (file.stream() && !out) || (out && IMG_SaveJPG_RW(s, out, 0, quality) != 0))
        file.fail(SDL_GetError());
    if (out) SDL_RWclose(out);
    SDL_FreeSurface(s);
    return file.finish(reason);
}

cairo_surface_t* Canvas::load(const std::string& path) {
    if (path.size() > 4 && path.compare(path.size() - 4, 4, ".png") == 0) {
        // cairo reports failure through an error surface, not null, and that surface must be
        // destroyed too.
        cairo_surface_t* s = cairo_image_surface_create_from_png(path.c_str());
        if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS) return s;
        cairo_surface_destroy(s);
        return nullptr;
    }
    SDL_Surface* raw = IMG_Load(path.c_str());
    if (!raw) return nullptr;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(raw);
    if (!argb) return nullptr;
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, argb->w, argb->h);
    unsigned char* dst = cairo_image_surface_get_data(s);
    int stride = cairo_image_surface_get_stride(s);
    // Rows are copied singly because SDL's pitch and cairo's stride may differ.
    for (int y = 0; y < argb->h; ++y) {
        std::memcpy(dst + y * stride, static_cast<unsigned char*>(argb->pixels) + y * argb->pitch,
                    static_cast<size_t>(argb->w) * 4);
    }
    // cairo must be told that its pixels were changed directly.
    cairo_surface_mark_dirty(s);
    SDL_FreeSurface(argb);
    return s;
}

bool cannotWrite(const std::string& path, const std::string& reason) {
    std::fprintf(stderr, "zanbeck_artgen: cannot write %s: %s\n", path.c_str(), reason.c_str());
    return false;
}

}  // namespace art
