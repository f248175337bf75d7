// The fonts labels draw with: for each font name a chain of faces from the
// font source (the named or default font first, then fonts that cover what
// it lacks, with Hangul and Cyrillic always covered when the system has a
// font for them), and the faces opened at the sizes in use.
#pragma once

#include <SDL_ttf.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/FontSource.h"

namespace engine {

class FontLibrary {
  public:
    static FontLibrary& getInstance();
    ~FontLibrary();

    // Later chains come from this source.
    void setSource(std::unique_ptr<FontSource> source);

    // Indices of the faces to try, in order; empty when no font exists.
    const std::vector<int>& chain(const std::string& fontName);
    bool hasGlyph(int face, uint32_t codepoint);
    // A character no face of a chain has: said once a process, in one line
    // naming a font that has it, the first time one is met.
    void reportMissing(uint32_t codepoint);
    // The face at a pixel size, opened once; null when it cannot be opened.
    TTF_Font* font(int face, int size);

  private:
    FontLibrary() = default;
    FontSource& source();
    int addFace(FontSource::Face face);
    void addFaces(std::vector<FontSource::Face> found, std::vector<int>* chain);

    std::unique_ptr<FontSource> source_;
    std::vector<FontSource::Face> faces_;
    std::map<std::string, std::vector<int>> chains_;
    std::map<std::pair<int, int>, TTF_Font*> fonts_;
    bool ttfReady_ = false;
    bool missingReported_ = false;
};

}  // namespace engine
