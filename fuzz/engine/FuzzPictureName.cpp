// Looks arbitrary names up as asset files and loads them as pictures, and
// checks that a name finds only what it names: an absolute path itself, a
// relative name only inside one of the searched folders, never by climbing
// out with "..".
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "FuzzFailure.h"
#include "engine/AutoreleasePool.h"
#include "engine/FileUtils.h"
#include "engine/FileWriter.h"
#include "engine/Image.h"
#include "engine/PngFile.h"
#include "engine/TextureCache.h"

namespace {
using zbfuzz::fail;

bool climbs(const std::string& name) {
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string::npos) end = name.size();
        if (end - start == 2 && name.compare(start, 2, "..") == 0) return true;
        start = end + 1;
    }
    return false;
}

std::string temporaryFolder;  // removed when the fuzzer exits

void make(const std::string& path, const std::string& bytes) {
    if (!engine::FileWriter::writeAll(path, bytes)) fail("cannot set up", path);
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    stderr = std::fopen("/dev/null", "w");  // one line per picture not found
    // A search folder with pictures, a broken one, a sub-folder, and a file
    // beside the folder that a name must not reach by climbing.
    char folder[] = "/tmp/fuzz-pictures-XXXXXX";
    if (!::mkdtemp(folder)) fail("no temporary folder", folder);
    const std::string root = folder;
    temporaryFolder = root;
    std::atexit([] { std::filesystem::remove_all(temporaryFolder); });
    ::mkdir((root + "/assets").c_str(), 0700);
    ::mkdir((root + "/assets/sub").c_str(), 0700);
    engine::savePNG(engine::Image(3, 2, {10, 20, 30, 255}), root + "/assets/a.png");
    engine::savePNG(engine::Image(2, 3, {10, 20, 30, 255}), root + "/assets/sub/b.png");
    make(root + "/assets/broken.png", "\x89PNG\r\n\x1a\nnot a picture");
    engine::savePNG(engine::Image(1, 1), root + "/outside.png");
    engine::FileUtils::getInstance()->setSearchOverride(root + "/assets");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string name(reinterpret_cast<const char*>(data), size);
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const std::string path = files->fullPathForFilename(name);
    if (!path.empty()) {
        struct stat about {};
        if (::stat(path.c_str(), &about) != 0 || !S_ISREG(about.st_mode))
            fail("found what is not a file", name);
        if (name[0] == '/') {
            if (path != name) fail("an absolute name found another file", name);
        } else {
            if (climbs(name)) fail("a name climbed out of the asset folders", name);
            bool inside = false;
            for (const std::string& folder : files->getSearchPaths())
                inside = inside || path == folder + "/" + name;
            if (!inside) fail("a name was found outside the asset folders", name);
        }
    }
    engine::TextureCache* textures = engine::TextureCache::getInstance();
    if (textures->addImage(name, false) && path.empty()) fail("a picture without a file", name);
    textures->removeAllTextures();
    engine::AutoreleasePool::getInstance().drain();
    return 0;
}
