// Writes pictures as PNG files quickly: one fast deflate pass (libdeflate's
// fastest level) over unfiltered rows, and no alpha channel when every pixel
// is opaque. The files are larger than a careful encoder's but take a small
// part of the time, which matters for screenshots taken while a game runs.
#pragma once

#include <cstdint>

namespace engine {

class FileWriter;

// Writes rgba (width x height pixels of 8-bit RGBA, row by row from the top)
// as a PNG into the file; a failure is the file's to report.
void writePNG(FileWriter& file, const uint8_t* rgba, int width, int height);

}  // namespace engine
