// Writes pictures as PNG files quickly: one fast deflate pass (ISA-L's
// level 1) over unfiltered rows, and no alpha channel when every pixel
// is opaque. The files are larger than a careful encoder's but take a small
// part of the time, which matters for screenshots taken while a game runs.
#pragma once

#include "engine/PixelRows.h"

namespace engine {

class FileWriter;

// Writes the pixels as a PNG into the file, read where they lie; a failure
// is the file's to report.
void writePNG(FileWriter& file, const PixelRows& pixels);

}  // namespace engine
