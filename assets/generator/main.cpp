// Renders every picture and particle file of the game into a folder, or a
// contact sheet of that folder for review.
//
//   zanbeck_artgen OUTDIR                       write every file
//   zanbeck_artgen --contact-sheet FILE OUTDIR  one PNG of every picture
//   zanbeck_artgen --list                       file names and pixel sizes
#include <SDL.h>
#include <SDL_image.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "Canvas.h"
#include "Catalog.h"
#include "ContactSheet.h"
#include "ParticleArt.h"

namespace {

constexpr int kJpegQuality = 92;

bool writeAll(const std::string& dir) {
    std::error_code ec;
    for (const art::Picture& p : art::pictures()) {
        std::filesystem::path path = std::filesystem::path(dir) / p.file;
        std::filesystem::create_directories(path.parent_path(), ec);
        art::Canvas canvas(p.width, p.height);
        p.draw(canvas.cr(), p.width, p.height);
        bool jpg = path.extension() == ".jpg";
        bool ok =
            jpg ? canvas.writeJpg(path.string(), kJpegQuality) : canvas.writePng(path.string());
        if (!ok) {
            std::fprintf(stderr, "zanbeck_artgen: cannot write %s\n", path.c_str());
            return false;
        }
    }
    for (const art::ParticleEffect& e : art::particleEffects()) {
        std::filesystem::path path = std::filesystem::path(dir) / e.file;
        if (!art::writePlist(e, path.string())) {
            std::fprintf(stderr, "zanbeck_artgen: cannot write %s\n", path.c_str());
            return false;
        }
    }
    return true;
}

void list() {
    for (const art::Picture& p : art::pictures())
        std::printf("%s %dx%d\n", p.file.c_str(), p.width, p.height);
    for (const art::ParticleEffect& e : art::particleEffects()) std::printf("%s\n", e.file.c_str());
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
