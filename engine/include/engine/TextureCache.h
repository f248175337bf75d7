// Textures by file name: each picture decoded once, at the size it is drawn
// at when the game has said so, and kept while the cache's budget allows.
//
// The budget counts the pixel bytes of every texture the cache holds. When
// a new picture takes the total over it, the pictures nothing else uses
// (no sprite, frame or other holder) are released, the least recently
// asked for first, until the total fits again or none is left to release.
// A picture in use is never released; one that was released is decoded
// again when it is next asked for. Textures added at run time (addTexture)
// count towards the total but are never released by the budget: there is
// no file to make them again from.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <string>

namespace engine {

class Texture;

class TextureCache {
  public:
    static constexpr size_t DEFAULT_BUDGET = 12u << 20;  // bytes of pixels (12 MiB)

    static TextureCache* getInstance();
    ~TextureCache();

    // The texture of a picture found by name through FileUtils (PNG or
    // JPEG), loaded on first use and retained by the cache. Null, with one
    // line on stderr per name unless the caller reports it, when it cannot
    // be loaded.
    Texture* addImage(const std::string& file, bool reportFailure = true);
    // Keeps a texture made at run time under a name, so that sprites made
    // from that "file" show it. Retains it; replaces an earlier one.
    void addTexture(const std::string& key, Texture* texture);
    Texture* getTextureForKey(const std::string& key) const;
    void removeTextureForKey(const std::string& key);
    void removeAllTextures();

    // The picture file is never drawn larger than `scale` (0 < scale <= 1)
    // of its size on the design area: it is decoded to that many pixels,
    // and keeps its size in points. The largest scale given for a file
    // counts; a copy already cached at a smaller one is dropped from the
    // cache (its holders keep it) so that the next load is sharp enough.
    void setDrawnScale(const std::string& file, float scale);
    float getDrawnScale(const std::string& file) const;

    void setBudget(size_t bytes);
    size_t getBudget() const { return budget_; }
    // Pixel bytes of every texture held now.
    size_t getCachedBytes() const { return bytes_; }
    // Releases every picture loaded from a file that nothing else uses.
    void removeUnusedTextures();

  private:
    struct Entry {
        Texture* texture;  // retained
        size_t bytes;
        uint64_t lastAsked;  // the cache's clock when last asked for
        bool fromFile;       // can be decoded again
        float scale;         // of the file's pixels kept
    };

    void insert(const std::string& key, Texture* texture, bool fromFile, float scale);
    // Releases unused pictures, oldest first, until the total fits the
    // budget (or, with `all`, every unused one).
    void trim(bool all);

    std::map<std::string, Entry> textures_;
    std::map<std::string, float> drawnScales_;
    std::set<std::string> reported_;  // names already reported missing
    size_t budget_ = DEFAULT_BUDGET;
    size_t bytes_ = 0;
    uint64_t clock_ = 0;
};

}  // namespace engine
