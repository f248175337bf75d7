#include "engine/PngFile.h"

#include <cstdio>

#include "PngWriter.h"
#include "engine/DrawingTarget.h"
#include "engine/FileWriter.h"
#include "engine/Image.h"

namespace engine {

bool savePNG(const Image& image, const std::string& path, std::string* reason) {
    FileWriter file(path);
    if (image.empty()) {
        file.fail("the picture is empty");
    } else if (file.stream()) {
        writePNG(file, image.data(), image.getWidth(), image.getHeight());
    }
    return file.finish(reason);
}

bool saveScreenshot(DrawingTarget& target, const std::string& pngPath) {
    const Image image = target.readPixels();
    std::string reason = "the frame cannot be read";
    if (!image.empty() && savePNG(image, pngPath, &reason)) return true;
    std::fprintf(stderr, "engine: cannot write the screenshot \"%s\": %s\n", pngPath.c_str(),
                 reason.c_str());
    return false;
}

}  // namespace engine
