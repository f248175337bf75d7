// Pictures and drawn frames written as PNG files, quickly (one fast deflate
// pass; see PngWriter): the desktop's screenshots and test pictures.
#pragma once

#include <string>

namespace engine {

class DrawingTarget;
class Image;

// Writes the image as a PNG file; false, with the reason in *reason when
// given, when it was not written whole.
bool savePNG(const Image& image, const std::string& path, std::string* reason = nullptr);
// The target's current frame as a PNG file; false, and one stderr line
// naming the file and the reason, when it cannot be written whole.
bool saveScreenshot(DrawingTarget& target, const std::string& pngPath);

}  // namespace engine
