#include "engine/FileUtils.h"

#include <SDL.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>

namespace engine {

namespace {
bool isRegularFile(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// True when a relative name climbs out of its folder.
bool hasParentStep(const std::string& name) {
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string::npos) end = name.size();
        // Compares whole steps between slashes: "a/../b" is caught at its second step, while "..a"
        // or "a..b" is an ordinary name.
        if (name.compare(start, end - start, "..") == 0 && end - start == 2) return true;
        start = end + 1;
    }
    return false;
}

const std::string& executableDir() {
    // Worked out once, at the first call, and kept for the life of the process.
    static const std::string dir = [] {
        std::string result;
        if (char* base = SDL_GetBasePath()) {
            result = base;
            // SDL hands over the string, so it is freed here after the copy.
            SDL_free(base);
        }
        while (!result.empty() && result.back() == '/') result.pop_back();
        return result;
    }();
    return dir;
}
}  // namespace

// Defined only by the programs that run from the build tree (tests, tools),
// so that an installed program carries no path of the tree it was built in.
extern "C" const char* engineBuildTreeAssets() __attribute__((weak));

FileUtils* FileUtils::getInstance() {
    static FileUtils instance;
    return &instance;
}

std::vector<std::string> FileUtils::getSearchPaths() const {
    std::vector<std::string> paths;
    if (!override_.empty()) {
        paths.push_back(override_);
    } else if (const char* env = std::getenv("ZANBECK_ASSETS"); env && *env) {
        paths.push_back(env);
    }
    if (!executableDir().empty()) {
        paths.push_back(executableDir() + "/assets");
        paths.push_back(executableDir() + "/" ZANBECK_DATA_DIR_FROM_PROGRAM);
    }
    if (engineBuildTreeAssets) paths.push_back(engineBuildTreeAssets());
    return paths;
}

std::string FileUtils::fullPathForFilename(const std::string& name) const {
    if (name.empty()) return "";
    if (name[0] == '/') return isRegularFile(name) ? name : "";
    if (hasParentStep(name)) return "";
    for (const std::string& dir : getSearchPaths()) {
        const std::string path = dir + "/" + name;
        // The first folder that has the file wins, so the order of getSearchPaths is the order of
        // priority.
        if (isRegularFile(path)) return path;
    }
    return "";
}

bool FileUtils::isFileExist(const std::string& name) const {
    return !fullPathForFilename(name).empty();
}

bool FileUtils::getContents(const std::string& name, std::string* out, size_t maxBytes) const {
    out->clear();
    const std::string path = fullPathForFilename(name);
    if (path.empty()) return false;
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    char buffer[16384];
    size_t n;
    bool ok = true;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
        // Checked before appending, so the string never grows past maxBytes; a file of exactly
        // that size is still accepted.
        if (out->size() + n > maxBytes) {
            ok = false;
            break;
        }
        out->append(buffer, n);
    }
    // fread returns 0 both at the end of the file and on an error, and only ferror tells them
    // apart.
    if (std::ferror(file)) ok = false;
    std::fclose(file);
    // A failed read leaves an empty string, not the part read so far.
    if (!ok) out->clear();
    return ok;
}

}  // namespace engine
