#include "FontLibrary.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <string>

#include "engine/FileUtils.h"
#include "engine/FontFolders.h"
#include "engine/Utf8.h"

namespace engine {

namespace {
// Faces a chain may hold: enough for every script a text may mix.
constexpr size_t kMaxChainFaces = 12;
// A glyph check opens the font at this size when the source gives no
// coverage; coverage does not depend on the size.
constexpr int kProbeSize = 16;
// Languages that must render whatever the first font lacks.
const char* const kRequiredLanguages[] = {"ko", "ru"};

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

void FontSource::install(std::unique_ptr<FontSource> source) {
    if (source) FontLibrary::getInstance().setSource(std::move(source));
}

FontLibrary& FontLibrary::getInstance() {
    static FontLibrary instance;
    return instance;
}

FontLibrary::~FontLibrary() {
    for (auto& entry : fonts_) {
        if (entry.second) TTF_CloseFont(entry.second);
    }
    // The faces' coverage may belong to the source: they go first.
    faces_.clear();
    source_.reset();
    if (ttfReady_) TTF_Quit();
}

void FontLibrary::setSource(std::unique_ptr<FontSource> source) {
    source_ = std::move(source);
}

FontSource& FontLibrary::source() {
    if (!source_) source_ = std::make_unique<FontFolders>(FontFolders::platformFolders());
    return *source_;
}

int FontLibrary::addFace(FontSource::Face face) {
    for (size_t i = 0; i < faces_.size(); ++i) {
        if (faces_[i].path == face.path && faces_[i].index == face.index) return int(i);
    }
    faces_.push_back(std::move(face));
    return int(faces_.size() - 1);
}

void FontLibrary::addFaces(std::vector<FontSource::Face> found, std::vector<int>* chain) {
    for (FontSource::Face& f : found) {
        if (chain->size() >= kMaxChainFaces) break;
        const int face = addFace(std::move(f));
        if (std::find(chain->begin(), chain->end(), face) == chain->end()) chain->push_back(face);
    }
}

const std::vector<int>& FontLibrary::chain(const std::string& fontName) {
    auto it = chains_.find(fontName);
    if (it != chains_.end()) return it->second;
    std::vector<int> faces;
    const bool file = isFontFileName(fontName);
    if (file) {
        const std::string path = FileUtils::getInstance()->fullPathForFilename(fontName);
        if (!path.empty()) faces.push_back(addFace(FontSource::Face{path, 0, {}}));
    }
    addFaces(source().findFaces(file ? std::string() : fontName), &faces);
    for (const char* language : kRequiredLanguages) {
        std::vector<int> extra;
        addFaces(source().findFacesForLanguage(language), &extra);
        if (!extra.empty() && std::find(faces.begin(), faces.end(), extra[0]) == faces.end())
            faces.push_back(extra[0]);
    }
    if (faces.empty()) std::fprintf(stderr, "engine: no font found for \"%s\"\n", fontName.c_str());
    return chains_.emplace(fontName, std::move(faces)).first->second;
}

void FontLibrary::reportMissing(uint32_t codepoint) {
    // Spaces and controls are never drawn: no font is missing for them.
    if (missingReported_ || codepoint <= 0x20 || (codepoint >= 0x7f && codepoint < 0xa0)) return;
    missingReported_ = true;
    std::string character;
    utf8::append(&character, codepoint);
    // Hangul, the CJK ideographs and kana are in Noto Sans CJK; other
    // scripts in the Noto family of fonts.
    const bool cjk = (codepoint >= 0x1100 && codepoint < 0x1200) ||
                     (codepoint >= 0x2e80 && codepoint < 0xa000) ||
                     (codepoint >= 0xac00 && codepoint < 0xd7b0);
    std::fprintf(stderr,
                 "engine: no installed font has \"%s\" (U+%04X), drawn as a box: the font "
                 "%s has it (Debian: %s)\n",
                 character.c_str(), static_cast<unsigned>(codepoint),
                 cjk ? "Noto Sans CJK" : "Noto Sans", cjk ? "fonts-noto-cjk" : "fonts-noto-core");
}

bool FontLibrary::hasGlyph(int face, uint32_t codepoint) {
    if (face < 0 || size_t(face) >= faces_.size()) return false;
    if (faces_[size_t(face)].covers) return faces_[size_t(face)].covers(codepoint);
    TTF_Font* probe = font(face, kProbeSize);
    return probe && TTF_GlyphIsProvided32(probe, codepoint);
}

TTF_Font* FontLibrary::font(int face, int size) {
    if (face < 0 || size_t(face) >= faces_.size() || size <= 0) return nullptr;
    const auto key = std::make_pair(face, size);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    if (!ttfReady_) ttfReady_ = TTF_Init() == 0;
    TTF_Font* opened = nullptr;
    if (ttfReady_) {
        const FontSource::Face& f = faces_[size_t(face)];
        opened = TTF_OpenFontIndex(f.path.c_str(), size, f.index);
        if (!opened) std::fprintf(stderr, "engine: cannot open font \"%s\"\n", f.path.c_str());
    }
    fonts_[key] = opened;
    return opened;
}

}  // namespace engine
