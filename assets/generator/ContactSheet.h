// The review sheet: one PNG showing every picture of an asset folder with
// its file name and size, the particle effects, and mock-ups of the screens
// assembled from the same files at their layout positions.
#pragma once

#include <string>

namespace art {

// Reads the pictures from assetDir and writes the sheet; false on failure
// (a missing picture is drawn as a red cell and also fails).
bool writeContactSheet(const std::string& assetDir, const std::string& sheetPath);

}  // namespace art
