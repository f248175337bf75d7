/*
 * Chooses fonts for text and opens them on demand. A font name leads to a chain, a list of indices
 * into faces_ in order of preference, built from an asset file if the name is one and then from
 * fontconfig's sorted matches. hasGlyph tells whether a face covers a character, and font opens a
 * face at a size. Chains and opened fonts are kept for reuse, and the destructor frees them.
 */
#include "FontLibrary.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "engine/FileUtils.h"

namespace engine {

namespace {
// Faces a chain may hold: enough for every script a text may mix.
constexpr size_t kMaxChainFaces = 12;
// A glyph check opens the font at this size when it has no fontconfig
// coverage set; coverage does not depend on the size.
constexpr int kProbeSize = 16;
// Languages that must render whatever the first font lacks.
const char* const kRequiredLanguages[] = {":lang=ko", ":lang=ru"};

bool isFontFileName(const std::string& name) {
    std::string lower;
    for (char c : name) lower += char(std::tolower(static_cast<unsigned char>(c)));
    for (const char* ext : {".ttf", ".otf", ".ttc"}) {
        const size_t n = std::char_traits<char>::length(ext);
        // The name must be longer than the extension, so a bare ".ttf" is not taken for a font
        // file.
        if (lower.size() > n && lower.compare(lower.size() - n, n, ext) == 0) return true;
    }
    return false;
}
}  // namespace

FontLibrary& FontLibrary::getInstance() {
    static FontLibrary instance;
    return instance;
}

FontLibrary::~FontLibrary() {
    // Fonts are closed before TTF_Quit and coverage sets released before FcFini, since each needs
    // its library still running. Entries that failed to open are null and are skipped.
    for (auto& entry : fonts_) {
        if (entry.second) TTF_CloseFont(entry.second);
    }
    for (Face& face : faces_) {
        if (face.charset) FcCharSetDestroy(face.charset);
    }
    if (ttfReady_) TTF_Quit();
    if (fontconfigUsed_) FcFini();
}

int FontLibrary::addFace(const std::string& path, int index, _FcCharSet* charset) {
    for (size_t i = 0; i < faces_.size(); ++i) {
        // The same file and index give the same face, so chains share it and its opened fonts. The
        // face keeps the coverage it was first added with, even if that was null.
        if (faces_[i].path == path && faces_[i].index == index) return int(i);
    }
    // FcCharSetCopy takes a reference of its own, so the coverage outlives the font set it came
    // from.
    faces_.push_back(Face{path, index, charset ? FcCharSetCopy(charset) : nullptr});
    return int(faces_.size() - 1);
}

void FontLibrary::addSortedMatches(const std::string& pattern, std::vector<int>* chain) {
    fontconfigUsed_ = true;
    FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(pattern.c_str()));
    if (!pat) return;
    FcConfigSubstitute(nullptr, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult result;
    // Trimmed: each font after the first adds coverage the earlier lack.
    FcFontSet* set = FcFontSort(nullptr, pat, FcTrue, nullptr, &result);
    FcPatternDestroy(pat);
    if (!set) return;
    // The limit counts what the chain already held, so a face from an asset file uses one of the
    // places.
    for (int i = 0; i < set->nfont && chain->size() < kMaxChainFaces; ++i) {
        FcChar8* file = nullptr;
        int index = 0;
        FcCharSet* charset = nullptr;
        if (FcPatternGetString(set->fonts[i], FC_FILE, 0, &file) != FcResultMatch) continue;
        FcPatternGetInteger(set->fonts[i], FC_INDEX, 0, &index);
        FcPatternGetCharSet(set->fonts[i], FC_CHARSET, 0, &charset);
        // The file name and coverage belong to the set, so addFace must copy them before the set
        // is destroyed below.
        const int face = addFace(reinterpret_cast<const char*>(file), index, charset);
        if (std::find(chain->begin(), chain->end(), face) == chain->end()) chain->push_back(face);
    }
    FcFontSetDestroy(set);
}

const std::vector<int>& FontLibrary::chain(const std::string& fontName) {
    auto it = chains_.find(fontName);
    if (it != chains_.end()) return it->second;
    std::vector<int> faces;
    if (isFontFileName(fontName)) {
        const std::string path = FileUtils::getInstance()->fullPathForFilename(fontName);
        // Added first, so the asset font is preferred and system fonts only fill its gaps. It
        // comes without coverage, and hasGlyph then has to open it.
        if (!path.empty()) faces.push_back(addFace(path, 0, nullptr));
    }
    // A file name means nothing as a family, so the fallbacks for it are those of "sans-serif".
    addSortedMatches(fontName.empty() || isFontFileName(fontName) ? "sans-serif" : fontName,
                     &faces);
    for (const char* language : kRequiredLanguages) {
        std::vector<int> extra;
        // Gathered in a list of its own, so a chain that is already full does not shut the
        // language out. Only the best match is taken, and a chain of 12 can grow to 14 this way.
        addSortedMatches(language, &extra);
        if (!extra.empty() && std::find(faces.begin(), faces.end(), extra[0]) == faces.end())
            faces.push_back(extra[0]);
    }
    if (faces.empty()) std::fprintf(stderr, "engine: no font found for \"%s\"\n", fontName.c_str());
    // An empty chain is stored too, so the message above appears once for each name.
    return chains_.emplace(fontName, std::move(faces)).first->second;
}

bool FontLibrary::hasGlyph(int face, uint32_t codepoint) {
    if (face < 0 || size_t(face) >= faces_.size()) return false;
    // The coverage set answers without opening the font.
    if (faces_[size_t(face)].charset)
        return FcCharSetHasChar(faces_[size_t(face)].charset, codepoint);
    TTF_Font* probe = font(face, kProbeSize);
    return probe && TTF_GlyphIsProvided32(probe, codepoint);
}

TTF_Font* FontLibrary::font(int face, int size) {
    if (face < 0 || size_t(face) >= faces_.size() || size <= 0) return nullptr;
    const auto key = std::make_pair(face, size);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    // SDL_ttf starts with the first font needed. If that fails, the next size or face not yet
    // tried makes another attempt.
    if (!ttfReady_) ttfReady_ = TTF_Init() == 0;
    TTF_Font* opened = nullptr;
    if (ttfReady_) {
        const Face& f = faces_[size_t(face)];
        opened = TTF_OpenFontIndex(f.path.c_str(), size, f.index);
        if (!opened) std::fprintf(stderr, "engine: cannot open font \"%s\"\n", f.path.c_str());
    }
    // A failure is stored as null, so the same face and size is not tried or reported again.
    // Opened fonts stay owned by the library, and callers must not close them.
    fonts_[key] = opened;
    return opened;
}

}  // namespace engine
