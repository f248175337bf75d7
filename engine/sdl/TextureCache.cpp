/*
 * Keeps textures by name and holds one reference to each, with a running total of their pixel
 * bytes measured against a budget. Both ways of adding end in insert, which trims once the total
 * passes the budget. Trimming drops pictures loaded from files that nobody else holds, the longest
 * unasked first; textures handed in by the program stay until removed by name or all together. The
 * scale recorded for a picture decides at what share of its pixels it is loaded.
 */
#include "engine/TextureCache.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "TextureData.h"
#include "engine/FileUtils.h"
#include "engine/SpriteFrameCache.h"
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
    auto it = textures_.find(file);
    if (it != textures_.end()) {
        it->second.lastAsked = ++clock_;
        return it->second.texture;
    }
    const float scale = getDrawnScale(file);
    const std::string path = FileUtils::getInstance()->fullPathForFilename(file);
    Texture* texture = path.empty() ? nullptr : loadTextureFile(path, scale);
    if (!texture) {
        // A missing picture may be asked for again and again, so the set of reported names lets
        // each name through once until removeAllTextures clears it.
        if (reportFailure && reported_.insert(file).second)
            std::fprintf(stderr, "engine: cannot load picture \"%s\"\n", file.c_str());
        return nullptr;
    }
    insert(file, texture, true, scale);
    return texture;
}

void TextureCache::addTexture(const std::string& key, Texture* texture) {
    if (texture) insert(key, texture, false, 1);
}

void TextureCache::insert(const std::string& key, Texture* texture, bool fromFile, float scale) {
    // Retained before the old entry goes: when the same texture is put under its own key again,
    // releasing first could destroy it.
    texture->retain();
    removeTextureForKey(key);
    // The size is kept in the entry so that removal subtracts exactly what was added here.
    const size_t bytes = texture->getPixelBytes();
    textures_[key] = Entry{texture, bytes, ++clock_, fromFile, scale};
    bytes_ += bytes;
    if (bytes_ > budget_) trim(false);
}

Texture* TextureCache::getTextureForKey(const std::string& key) const {
    auto it = textures_.find(key);
    return it == textures_.end() ? nullptr : it->second.texture;
}

void TextureCache::removeTextureForKey(const std::string& key) {
    auto it = textures_.find(key);
    if (it == textures_.end()) return;
    Texture* texture = it->second.texture;
    bytes_ -= it->second.bytes;
    textures_.erase(it);
    texture->release();
}

void TextureCache::removeAllTextures() {
    std::map<std::string, Entry> textures;
    textures.swap(textures_);
    bytes_ = 0;
    for (auto& entry : textures) entry.second.texture->release();
    reported_.clear();
}

void TextureCache::setDrawnScale(const std::string& file, float scale) {
    scale = std::clamp(scale, 0.0f, 1.0f);
    if (scale <= 0) return;
    // The recorded scale only grows. After 0.5, a call with 0.3 changes nothing, while 0.8 drops a
    // texture loaded at 0.5 so that the next addImage loads it sharper.
    float& drawn = drawnScales_.try_emplace(file, 0.0f).first->second;
    if (scale <= drawn) return;
    drawn = scale;
    auto it = textures_.find(file);
    if (it != textures_.end() && it->second.fromFile && it->second.scale < scale)
        removeTextureForKey(file);
}

float TextureCache::getDrawnScale(const std::string& file) const {
    auto it = drawnScales_.find(file);
    return it == drawnScales_.end() ? 1.0f : it->second;
}

void TextureCache::setBudget(size_t bytes) {
    budget_ = bytes;
    if (bytes_ > budget_) trim(false);
}

void TextureCache::removeUnusedTextures() {
    trim(true);
}

void TextureCache::trim(bool all) {
    // A frame the frame cache keeps for a picture holds its texture too.
    SpriteFrameCache::getInstance()->removeUnusedPictureFrames();
    // Candidates are collected first because removal erases from the map being walked. A count of
    // 1 is the cache's own reference.
    std::vector<std::pair<uint64_t, std::string>> unused;
    for (const auto& [key, entry] : textures_) {
        if (entry.fromFile && entry.texture->getReferenceCount() == 1)
            unused.emplace_back(entry.lastAsked, key);
    }
    std::sort(unused.begin(), unused.end());
    for (const auto& candidate : unused) {
        if (!all && bytes_ <= budget_) break;
        removeTextureForKey(candidate.second);
    }
}

}  // namespace engine
