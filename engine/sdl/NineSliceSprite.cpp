/*
 * Stretches a picture to any size while its borders keep their thickness. The insets cut the
 * source into three columns and three rows; draw() maps these nine slices onto the content
 * rectangle, so corners keep their size, edges stretch one way and the centre both ways. The frame
 * is retained, and the methods rely on it being set by init().
 */
#include "engine/NineSliceSprite.h"

#include <algorithm>

#include "engine/Renderer.h"
#include "engine/SpriteFrame.h"
#include "engine/Texture.h"
#include "engine/TextureCache.h"

namespace engine {

NineSliceSprite* NineSliceSprite::create(const std::string& file) {
    Texture* texture = TextureCache::getInstance()->addImage(file);
    return texture ? createWithSpriteFrame(SpriteFrame::createWithTexture(texture)) : nullptr;
}

NineSliceSprite* NineSliceSprite::createWithSpriteFrame(SpriteFrame* frame) {
    return frame ? createAutoreleased<NineSliceSprite>(frame) : nullptr;
}

NineSliceSprite::~NineSliceSprite() {
    if (frame_) frame_->release();
}

bool NineSliceSprite::init(SpriteFrame* frame) {
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setSpriteFrame(frame);
    setContentSize(frame->getOriginalSize());
    return true;
}

// Replacing the frame resets the insets to thirds, so 90 by 60 gives 30 at the sides and 20 at top
// and bottom; own insets must be set afterwards. The content size is left alone.
void NineSliceSprite::setSpriteFrame(SpriteFrame* frame) {
    if (!frame) return;
    // Retained before the old one is released, so passing the current frame again cannot destroy
    // it.
    frame->retain();
    if (frame_) frame_->release();
    frame_ = frame;
    const Size size = frame->getOriginalSize();
    insets_ = Insets{size.width / 3, size.height / 3, size.width / 3, size.height / 3};
}

void NineSliceSprite::setInsets(const Insets& insets) {
    // Left and top are limited first and the opposite sides get what remains: in a width of 100,
    // left 70 and right 50 become 70 and 30.
    const Size size = frame_->getOriginalSize();
    // Keep the insets inside the picture so the slices never overlap.
    const float left = std::clamp(insets.left, 0.0f, size.width);
    const float top = std::clamp(insets.top, 0.0f, size.height);
    insets_ = Insets{left, top, std::clamp(insets.right, 0.0f, size.width - left),
                     std::clamp(insets.bottom, 0.0f, size.height - top)};
}

void NineSliceSprite::draw(Renderer& renderer, const Mat4& transform, float opacity) {
    const Rect& src = frame_->getRect();
    const Size size = getContentSize();
    // Source edges (texture pixels, from the top) and target edges (node
    // points, from the bottom); corners shrink alike when the size is small.
    const float shrinkX =
        std::min(1.0f, size.width / std::max(1e-3f, insets_.left + insets_.right));
    // With insets of 30 and 30 in a height of 30 the factor is 0.5, so the borders take 15 each
    // and the middle row vanishes. The small lower bound avoids dividing by zero when both insets
    // are 0.
    const float shrinkY =
        std::min(1.0f, size.height / std::max(1e-3f, insets_.top + insets_.bottom));
    const float sx[4] = {src.getMinX(), src.getMinX() + insets_.left, src.getMaxX() - insets_.right,
                         src.getMaxX()};
    const float sy[4] = {src.getMinY(), src.getMinY() + insets_.top, src.getMaxY() - insets_.bottom,
                         src.getMaxY()};
    const float dx[4] = {0, insets_.left * shrinkX, size.width - insets_.right * shrinkX,
                         size.width};
    // Runs from the top down, opposite to the node's axis, so that row 0 pairs the top of the
    // source with the top of the node.
    const float dy[4] = {size.height, size.height - insets_.top * shrinkY, insets_.bottom * shrinkY,
                         0};
    const Color4B color = getDrawColor(opacity);
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            const Rect source(sx[col], sy[row], sx[col + 1] - sx[col], sy[row + 1] - sy[row]);
            // Mirroring swaps the columns as well as each slice's content.
            const float left = isFlippedX() ? size.width - dx[col + 1] : dx[col];
            // The lower edge of a row is the next entry of dy. For the mirrored case, a column
            // from 0 to 20 in a width of 100 starts at 80.
            const Rect local(left, dy[row + 1], dx[col + 1] - dx[col], dy[row] - dy[row + 1]);
            // Zero insets, or insets that use up the whole picture, leave slices with nothing to
            // sample.
            if (source.size.width <= 0 || source.size.height <= 0) continue;
            renderer.drawQuad(frame_->getTexture(), source, local, transform, color, isFlippedX());
        }
    }
}

}  // namespace engine
