// Finds asset files by name. The search path, first match wins:
//   1. the override folder (setSearchOverride, else the ZANBECK_ASSETS
//      environment variable),
//   2. "assets" next to the executable (the build tree's program),
//   3. the installed data folder, found from the executable's folder
//      (bin/../share/zanbeck), so that an installed tree works wherever it
//      is unpacked,
//   4. the build tree's generated assets, for the tests and tools that run
//      from the build tree and link engine_build_tree_assets.
// Names are relative ("coin.png", "bluetooth/x.png"); a name with a ".."
// part is refused so that lookups stay inside these folders. An absolute
// path is taken as it is.
#pragma once

#include <string>
#include <vector>

namespace engine {

class FileUtils {
  public:
    static FileUtils* getInstance();

    // The full path of an existing file, or the empty text.
    std::string fullPathForFilename(const std::string& name) const;
    bool isFileExist(const std::string& name) const;
    // Reads the whole file found by name; false when it is missing, cannot
    // be read or is larger than maxBytes.
    bool getContents(const std::string& name, std::string* out, size_t maxBytes) const;

    // Empty to fall back to ZANBECK_ASSETS.
    void setSearchOverride(const std::string& folder) { override_ = folder; }
    const std::string& getSearchOverride() const { return override_; }
    // The folders searched now, in order.
    std::vector<std::string> getSearchPaths() const;

  private:
    FileUtils() = default;
    std::string override_;
};

}  // namespace engine
