/*
 * Keeps frames by name, with one reference held for each entry. Adding takes that reference, and
 * the removal methods take the entry out of the map before giving it back.
 */
#include "engine/SpriteFrameCache.h"

#include "engine/SpriteFrame.h"
#include "engine/Texture.h"
#include "engine/TextureCache.h"

namespace engine {

SpriteFrameCache* SpriteFrameCache::getInstance() {
    static SpriteFrameCache instance;
    return &instance;
}

SpriteFrameCache::~SpriteFrameCache() {
    removeSpriteFrames();
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (!frame) return;
    // Retained first, because the frame may be the one already stored under this name, and the
    // removal could otherwise destroy it.
    frame->retain();
    removeSpriteFrameByName(name);
    frames_[name] = frame;
}

// The caller gets no reference of its own and must retain the frame to keep it beyond its removal
// here.
SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    auto it = frames_.find(name);
    return it == frames_.end() ? nullptr : it->second;
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
    auto it = frames_.find(name);
    if (it == frames_.end()) return;
    SpriteFrame* frame = it->second;
    frames_.erase(it);
    frame->release();
}

void SpriteFrameCache::removeSpriteFrames() {
    std::map<std::string, SpriteFrame*> frames;
    frames.swap(frames_);
    for (auto& entry : frames) entry.second->release();
}

void SpriteFrameCache::removeUnusedPictureFrames() {
    const TextureCache* pictures = TextureCache::getInstance();
    for (auto it = frames_.begin(); it != frames_.end();) {
        SpriteFrame* frame = it->second;
        Texture* texture = frame->getTexture();
        // True for a frame that covers a whole texture stored under the same name in the texture
        // cache. A frame cut from a part of a larger picture fails this test and stays.
        const bool wholePicture = texture == pictures->getTextureForKey(it->first) &&
                                  frame->getRect().origin == Vec2() &&
                                  frame->getRect().size == texture->getContentSize();
        // A count of 1 means that the cache alone holds the frame.
        if (frame->getReferenceCount() == 1 && wholePicture) {
            it = frames_.erase(it);
            frame->release();
        } else {
            ++it;
        }
    }
}

}  // namespace engine
