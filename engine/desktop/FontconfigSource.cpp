#include "engine/FontconfigSource.h"

#include <fontconfig/fontconfig.h>

#include <memory>

namespace engine {

namespace {
// Matches a chain may take from one request.
constexpr int kMaxMatches = 12;
}  // namespace

FontconfigSource::~FontconfigSource() {
    if (used_) FcFini();
}

std::vector<FontSource::Face> FontconfigSource::findFaces(const std::string& name) {
    return sortedMatches(name.empty() ? "sans-serif" : name);
}

std::vector<FontSource::Face> FontconfigSource::findFacesForLanguage(const std::string& language) {
    return sortedMatches(":lang=" + language);
}

std::vector<FontSource::Face> FontconfigSource::sortedMatches(const std::string& pattern) {
    used_ = true;
    std::vector<Face> faces;
    FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(pattern.c_str()));
    if (!pat) return faces;
    FcConfigSubstitute(nullptr, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult result;
    // Trimmed: each font after the first adds coverage the earlier lack.
    FcFontSet* set = FcFontSort(nullptr, pat, FcTrue, nullptr, &result);
    FcPatternDestroy(pat);
    if (!set) return faces;
    for (int i = 0; i < set->nfont && int(faces.size()) < kMaxMatches; ++i) {
        FcChar8* file = nullptr;
        int index = 0;
        FcCharSet* charset = nullptr;
        if (FcPatternGetString(set->fonts[i], FC_FILE, 0, &file) != FcResultMatch) continue;
        FcPatternGetInteger(set->fonts[i], FC_INDEX, 0, &index);
        FcPatternGetCharSet(set->fonts[i], FC_CHARSET, 0, &charset);
        Face face{reinterpret_cast<const char*>(file), index, {}};
        if (charset) {
            // Shared by the copies of the face; freed before fontconfig is.
            std::shared_ptr<FcCharSet> kept(FcCharSetCopy(charset), FcCharSetDestroy);
            face.covers = [kept](uint32_t codepoint) {
                return FcCharSetHasChar(kept.get(), codepoint) != FcFalse;
            };
        }
        faces.push_back(std::move(face));
    }
    FcFontSetDestroy(set);
    return faces;
}

}  // namespace engine
