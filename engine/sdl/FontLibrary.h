// The fonts labels draw with: for each font name a chain of faces found with
// fontconfig (the named or default font first, then fonts that cover what
// it lacks, with Hangul and Cyrillic always covered when the system has a
// font for them), and the faces opened at the sizes in use.
#pragma once

#include <SDL_ttf.h>

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

struct _FcCharSet;

namespace engine {

class FontLibrary {
  public:
    static FontLibrary& getInstance();
    ~FontLibrary();

    // Indices of the faces to try, in order; empty when no font exists.
    const std::vector<int>& chain(const std::string& fontName);
    bool hasGlyph(int face, uint32_t codepoint);
    // The face at a pixel size, opened once; null when it cannot be opened.
    TTF_Font* font(int face, int size);

  private:
    struct Face {
        std::string path;
        int index;
        _FcCharSet* charset;  // null: ask the font itself
    };
    FontLibrary() = default;
    int addFace(const std::string& path, int index, _FcCharSet* charset);
    void addSortedMatches(const std::string& pattern, std::vector<int>* chain);

    std::vector<Face> faces_;
    std::map<std::string, std::vector<int>> chains_;
    std::map<std::pair<int, int>, TTF_Font*> fonts_;
    bool fontconfigUsed_ = false;
    bool ttfReady_ = false;
};

}  // namespace engine
