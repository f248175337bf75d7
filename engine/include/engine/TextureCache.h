// Textures by file name, each picture loaded once and kept for the process.
#pragma once

#include <map>
#include <set>
#include <string>

namespace engine {

class Texture;

class TextureCache {
  public:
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

  private:
    std::map<std::string, Texture*> textures_;  // retained
    std::set<std::string> reported_;            // names already reported missing
};

}  // namespace engine
