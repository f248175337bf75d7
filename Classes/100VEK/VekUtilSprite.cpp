// The sprite helpers of VekUtil: they need the drawing engine's caches.
#include <cassert>

#include "VekUtil.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"

// sprite must not be null. Showing it again waits until a frame is at hand, so a failed load
// changes neither the picture nor the visibility.
void VekUtil::changeSpriteImagefile(engine::Sprite* sprite, const std::string& file) {
    if (file.empty()) {
        sprite->setVisible(false);
        return;
    }
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    engine::SpriteFrame* frame = frames->getSpriteFrameByName(file);
    if (!frame) {
        // Quietly: a missing picture leaves the sprite as it was.
        engine::Texture* texture = engine::TextureCache::getInstance()->addImage(file, false);
        if (!texture) return;
        frame = engine::SpriteFrame::createWithTexture(texture);
        if (!frame) return;
        // The key must be the same text as in the lookup above, or the next call for this file
        // would miss the frame.
        frames->addSpriteFrame(frame, file);
    }
    sprite->setVisible(true);
    sprite->setSpriteFrame(frame);
}

void VekUtil::changeSpriteImagefile(engine::Node* node, int tag, const std::string& file) {
    auto* targetSprite = dynamic_cast<engine::Sprite*>(node->getChildByTag(tag));
    // The assert vanishes in builds with NDEBUG; the check after it then turns a missing child, or
    // one that is not a sprite, into a no-op.
    assert(targetSprite != nullptr && "targetSprite!=NULL");
    if (targetSprite) changeSpriteImagefile(targetSprite, file);
}
