#include "engine/PngFile.h"

#include <cstdio>

#include "PngWriter.h"
#include "engine/DrawingTarget.h"
#include "engine/FileWriter.h"
#include "engine/Image.h"

namespace engine {

namespace {
bool savePixels(const PixelRows& pixels, const std::string& path, std::string* reason) {
    FileWriter file(path);
    if (pixels.empty()) {
        file.fail("the picture is empty");
    } else if (file.stream()) {
        writePNG(file, pixels);
    }
    return file.finish(reason);
}
}  // namespace

bool savePNG(const Image& image, const std::string& path, std::string* reason) {
    return savePixels(image.rows(), path, reason);
}

bool saveScreenshot(DrawingTarget& target, const std::string& pngPath) {
    std::string reason = "the frame cannot be read";
    // Written from where the frame lies: a frame's copy costs as much as
    // its packing.
    const bool saved = target.useFramePixels(
        [&](const PixelRows& frame) { return savePixels(frame, pngPath, &reason); });
    if (saved) return true;
    std::fprintf(stderr, "engine: cannot write the screenshot \"%s\": %s\n", pngPath.c_str(),
                 reason.c_str());
    return false;
}

}  // namespace engine
