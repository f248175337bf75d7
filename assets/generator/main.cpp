// Renders every picture, particle file and sound of the game into a folder,
// or a contact sheet of that folder for review.
//
//   zanbeck_artgen OUTDIR                       write every file
//   zanbeck_artgen --contact-sheet FILE OUTDIR  one PNG of every picture
//   zanbeck_artgen --list                       file names, pixel sizes, lengths
#include <SDL.h>
#include <SDL_image.h>
#include <cairo-svg.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

#include "Canvas.h"
#include "Catalog.h"
#include "ContactSheet.h"
#include "ParticleArt.h"
#include "SoundArt.h"
#include "TableArt.h"

namespace {

constexpr int kJpegQuality = 92;

// Writes one file below dir through write(path, reason), making its folder
// first; a failure is named with its reason.
bool writeOne(const std::string& dir, const std::string& file,
              const std::function<bool(const std::string& path, std::string* reason)>& write) {
    const std::filesystem::path path = std::filesystem::path(dir) / file;
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    std::string reason;
    return write(path.string(), &reason) || art::cannotWrite(path.string(), reason);
}

// The application icon's scalable form, in SVG.
constexpr const char* kScalableIcon = "zanbeck.svg";
constexpr int kScalableIconSize = 256;

bool writeScalableIcon(const std::string& path, std::string* reason) {
    cairo_surface_t* svg =
        cairo_svg_surface_create(path.c_str(), kScalableIconSize, kScalableIconSize);
    cairo_t* cr = cairo_create(svg);
    art::drawAppIconScalable(cr, kScalableIconSize, kScalableIconSize);
    cairo_destroy(cr);
    cairo_surface_finish(svg);
    const cairo_status_t status = cairo_surface_status(svg);
    cairo_surface_destroy(svg);
    if (status != CAIRO_STATUS_SUCCESS) *reason = cairo_status_to_string(status);
    return status == CAIRO_STATUS_SUCCESS;
}

bool writeAll(const std::string& dir) {
    for (const art::Picture& p : art::pictures()) {
        const bool written =
            writeOne(dir, p.file, [&p](const std::string& path, std::string* reason) {
                art::Canvas canvas(p.width, p.height);
                p.draw(canvas.cr(), p.width, p.height);
                const bool jpg = std::filesystem::path(path).extension() == ".jpg";
                return jpg ? canvas.writeJpg(path, kJpegQuality, reason)
                           : canvas.writePng(path, reason);
            });
        if (!written) return false;
    }
    if (!writeOne(dir, kScalableIcon, writeScalableIcon)) return false;
    for (const art::ParticleEffect& e : art::particleEffects()) {
        const auto plist = [&e](const std::string& path, std::string* reason) {
            return art::writePlist(e, path, reason);
        };
        if (!writeOne(dir, e.file, plist)) return false;
    }
    for (const art::Sound& s : art::sounds()) {
        const auto wav = [&s](const std::string& path, std::string* reason) {
            return art::writeWav(path, art::renderSound(s), reason);
        };
        if (!writeOne(dir, s.file, wav)) return false;
    }
    return true;
}

void list() {
    for (const art::Picture& p : art::pictures())
        std::printf("%s %dx%d\n", p.file.c_str(), p.width, p.height);
    for (const art::ParticleEffect& e : art::particleEffects()) std::printf("%s\n", e.file.c_str());
    for (const art::Sound& s : art::sounds()) std::printf("%s %gs\n", s.file.c_str(), s.seconds);
}

}  // namespace

int main(int argc, char** argv) {
    int rc = 2;
    if (argc == 2 && std::strcmp(argv[1], "--list") == 0) {
        list();
        rc = 0;
    } else if (argc == 2) {
        rc = writeAll(argv[1]) ? 0 : 1;
    } else if (argc == 4 && std::strcmp(argv[1], "--contact-sheet") == 0) {
        rc = art::writeContactSheet(argv[3], argv[2]) ? 0 : 1;
    } else {
        std::fprintf(stderr, "usage: %s OUTDIR | --contact-sheet FILE OUTDIR | --list\n", argv[0]);
    }
    // Releases the font caches so leak checkers see a clean exit.
    cairo_debug_reset_static_data();
    FcFini();
    IMG_Quit();
    SDL_Quit();
    return rc;
}
