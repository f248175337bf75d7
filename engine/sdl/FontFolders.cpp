#include "engine/FontFolders.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <system_error>
#include <tuple>

namespace engine {

namespace fs = std::filesystem;

namespace {
// Folders below a font folder that are searched (fonts/truetype/dejavu).
constexpr int kMaxDepth = 4;
// Files a folder scan takes at most, and fonts a language search opens.
constexpr size_t kMaxFiles = 4096;
constexpr size_t kMaxOpened = 1024;
constexpr int kProbeSize = 16;  // pixels; coverage does not depend on it
// The usual default sans-serif files of phones and desktops, best first.
const char* const kDefaultFonts[] = {"roboto-regular", "notosans-regular",
                                     "dejavusans",     "liberationsans-regular",
                                     "freesans",       "opensans-regular"};
// A letter of each script the game writes in.
const std::map<std::string, uint32_t> kLanguageLetters = {{"ko", 0xD55C}, {"ru", 0x0414}};
// Words of a file name that mark a face other than the plain upright one.
const char* const kStyleWords[] = {"bold",   "italic", "oblique",   "light", "thin",
                                   "medium", "black",  "condensed", "mono",  "serif"};

std::string lowerStem(const std::string& path) {
    std::string stem = fs::path(path).stem().string();
    for (char& c : stem) c = char(std::tolower(static_cast<unsigned char>(c)));
    return stem;
}

std::string lettersOnly(const std::string& text) {
    std::string out;
    for (char c : text)
        if (std::isalnum(static_cast<unsigned char>(c)))
            out += char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

bool isFontFile(const fs::path& path) {
    std::string ext = path.extension().string();
    for (char& c : ext) c = char(std::tolower(static_cast<unsigned char>(c)));
    return ext == ".ttf" || ext == ".otf" || ext == ".ttc";
}

// 0 for a plain upright face ("Regular" or no style word), 1 for others.
int styleRank(const std::string& stem) {
    if (stem.find("regular") != std::string::npos) return 0;
    for (const char* word : kStyleWords)
        if (stem.find(word) != std::string::npos) return 1;
    return 0;
}

bool hasLetter(const std::string& path, uint32_t letter) {
    TTF_Font* font = TTF_OpenFont(path.c_str(), kProbeSize);
    if (!font) return false;
    const bool has = TTF_GlyphIsProvided32(font, letter) != 0;
    TTF_CloseFont(font);
    return has;
}
}  // namespace

FontFolders::FontFolders(std::vector<std::string> folders) : folders_(std::move(folders)) {}

std::vector<std::string> FontFolders::platformFolders() {
#ifdef __ANDROID__
    return {"/system/fonts", "/product/fonts"};
#else
    std::vector<std::string> folders;
    const char* home = std::getenv("HOME");
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome && *dataHome) {
        folders.push_back(std::string(dataHome) + "/fonts");
    } else if (home && *home) {
        folders.push_back(std::string(home) + "/.local/share/fonts");
    }
    const char* dataDirs = std::getenv("XDG_DATA_DIRS");
    std::string dirs = dataDirs && *dataDirs ? dataDirs : "/usr/local/share:/usr/share";
    size_t start = 0;
    while (start <= dirs.size()) {
        const size_t end = std::min(dirs.find(':', start), dirs.size());
        if (end > start) folders.push_back(dirs.substr(start, end - start) + "/fonts");
        start = end + 1;
    }
    return folders;
#endif
}

const std::vector<std::string>& FontFolders::files() {
    if (scanned_) return files_;
    scanned_ = true;
    for (const std::string& folder : folders_) {
        std::error_code error;
        fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied,
                                            error);
        for (; !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
            if (it.depth() >= kMaxDepth) it.disable_recursion_pending();
            std::error_code kind;
            if (it->is_regular_file(kind) && isFontFile(it->path()))
                files_.push_back(it->path().string());
            if (files_.size() >= kMaxFiles) break;
        }
    }
    // Upright faces first, then by name, so that the choice is the same on
    // every scan.
    std::sort(files_.begin(), files_.end(), [](const std::string& a, const std::string& b) {
        const std::string sa = lowerStem(a), sb = lowerStem(b);
        return std::make_tuple(styleRank(sa), sa, a) < std::make_tuple(styleRank(sb), sb, b);
    });
    files_.erase(std::unique(files_.begin(), files_.end()), files_.end());
    return files_;
}

std::vector<FontSource::Face> FontFolders::findFaces(const std::string& name) {
    const std::vector<std::string>& all = files();
    std::vector<Face> faces;
    const std::string wanted = lettersOnly(name);
    if (!wanted.empty()) {
        for (const std::string& file : all)
            if (lettersOnly(lowerStem(file)).compare(0, wanted.size(), wanted) == 0)
                return {Face{file, 0, {}}};
    }
    for (const char* preferred : kDefaultFonts) {
        for (const std::string& file : all)
            if (lowerStem(file) == preferred) return {Face{file, 0, {}}};
    }
    if (!all.empty()) faces.push_back(Face{all.front(), 0, {}});
    return faces;
}

std::vector<FontSource::Face> FontFolders::findFacesForLanguage(const std::string& language) {
    const auto letter = kLanguageLetters.find(language);
    if (letter == kLanguageLetters.end()) return {};
    if (TTF_Init() != 0) return {};
    std::vector<Face> faces;
    // The default font first: when it has the script, nothing is added.
    std::vector<std::string> candidates;
    for (const Face& face : findFaces("")) candidates.push_back(face.path);
    for (const std::string& file : files()) candidates.push_back(file);
    for (size_t i = 0; i < candidates.size() && i < kMaxOpened; ++i) {
        if (hasLetter(candidates[i], letter->second)) {
            faces.push_back(Face{candidates[i], 0, {}});
            break;
        }
    }
    TTF_Quit();
    return faces;
}

}  // namespace engine
