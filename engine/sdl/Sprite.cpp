/*
 * Shows one frame, a rectangle of a texture, as a node. The factories and setters lead to
 * setSpriteFrame, which holds the reference to the frame and takes the node's size from it; draw
 * then stretches the frame's rectangle over the current content size.
 */
#include "engine/Sprite.h"

#include "engine/SpriteFrame.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Texture.h"
#include "engine/TextureCache.h"

namespace engine {

Sprite* Sprite::create() {
    return createAutoreleased<Sprite>();
}

Sprite* Sprite::create(const std::string& file) {
    Texture* texture = TextureCache::getInstance()->addImage(file);
    return texture ? createWithTexture(texture) : nullptr;
}

Sprite* Sprite::createWithTexture(Texture* texture) {
    SpriteFrame* frame = SpriteFrame::createWithTexture(texture);
    return frame ? createWithSpriteFrame(frame) : nullptr;
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    return frame ? createAutoreleased<Sprite>(frame) : nullptr;
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
    // An unknown name yields a null frame and so a null sprite.
    return createWithSpriteFrame(SpriteFrameCache::getInstance()->getSpriteFrameByName(name));
}

Sprite::~Sprite() {
    if (frame_) frame_->release();
}

bool Sprite::init() {
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return true;
}

bool Sprite::init(SpriteFrame* frame) {
    init();
    setSpriteFrame(frame);
    return true;
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    // Retained before the old frame is released, so setting the same frame again cannot destroy it
    // in between.
    if (frame) frame->retain();
    if (frame_) frame_->release();
    frame_ = frame;
    setContentSize(frame ? frame->getOriginalSize() : Size());
}

void Sprite::setTexture(Texture* texture) {
    // A null texture gives a null frame, which empties the sprite and sets its size to zero.
    setSpriteFrame(SpriteFrame::createWithTexture(texture));
}

Texture* Sprite::getTexture() const {
    return frame_ ? frame_->getTexture() : nullptr;
}

void Sprite::setTextureRect(const Rect& rect) {
    if (Texture* texture = getTexture())
        setSpriteFrame(SpriteFrame::createWithTexture(texture, rect));
}

void Sprite::draw(Renderer& renderer, const Mat4& transform, float opacity) {
    if (!frame_) return;
    const Size size = getContentSize();
    renderer.drawQuad(frame_->getTexture(), frame_->getRect(), Rect(0, 0, size.width, size.height),
                      transform, getDrawColor(opacity), isFlippedX(), blend_);
}

}  // namespace engine
