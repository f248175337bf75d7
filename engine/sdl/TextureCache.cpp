#include "engine/TextureCache.h"

#include <cstdio>

#include "TextureData.h"
#include "engine/FileUtils.h"
#include "engine/Texture.h"

namespace engine {

TextureCache* TextureCache::getInstance() {
    static TextureCache instance;
    return &instance;
}

TextureCache::~TextureCache() {
    removeAllTextures();
}

Texture* TextureCache::addImage(const std::string& file, bool reportFailure) {
    if (Texture* cached = getTextureForKey(file)) return cached;
    const std::string path = FileUtils::getInstance()->fullPathForFilename(file);
    Texture* texture = path.empty() ? nullptr : loadTextureFile(path);
    if (!texture) {
        if (reportFailure && reported_.insert(file).second)
            std::fprintf(stderr, "engine: cannot load picture \"%s\"\n", file.c_str());
        return nullptr;
    }
    addTexture(file, texture);
    return texture;
}

void TextureCache::addTexture(const std::string& key, Texture* texture) {
    if (!texture) return;
    texture->retain();
    removeTextureForKey(key);
    textures_[key] = texture;
}

Texture* TextureCache::getTextureForKey(const std::string& key) const {
    auto it = textures_.find(key);
    return it == textures_.end() ? nullptr : it->second;
}

void TextureCache::removeTextureForKey(const std::string& key) {
    auto it = textures_.find(key);
    if (it == textures_.end()) return;
    Texture* texture = it->second;
    textures_.erase(it);
    texture->release();
}

void TextureCache::removeAllTextures() {
    std::map<std::string, Texture*> textures;
    textures.swap(textures_);
    for (auto& entry : textures) entry.second->release();
    reported_.clear();
}

}  // namespace engine
