/*
 * Ties a rectangle to a texture and keeps the texture alive as long as the frame exists.
 */
#include "engine/SpriteFrame.h"

#include <algorithm>

#include "engine/Texture.h"

namespace engine {

SpriteFrame* SpriteFrame::createWithTexture(Texture* texture, const Rect& rect) {
    return createAutoreleased<SpriteFrame>(texture, rect);
}

SpriteFrame* SpriteFrame::createWithTexture(Texture* texture) {
    if (!texture) return nullptr;
    const Size size = texture->getContentSize();
    return createWithTexture(texture, Rect(0, 0, size.width, size.height));
}

SpriteFrame::~SpriteFrame() {
    if (texture_) texture_->release();
}

bool SpriteFrame::init(Texture* texture, const Rect& rect) {
    if (!texture) return false;
    const Size size = texture->getContentSize();
    // The rectangle is cut to the texture: (80, -10) sized 40 by 30 on a 100 by 50 texture becomes
    // (80, 0) sized 20 by 20. Using x0 and y0 as lower bounds keeps the size from going negative.
    const float x0 = std::clamp(rect.getMinX(), 0.0f, size.width);
    const float y0 = std::clamp(rect.getMinY(), 0.0f, size.height);
    const float x1 = std::clamp(rect.getMaxX(), x0, size.width);
    const float y1 = std::clamp(rect.getMaxY(), y0, size.height);
    texture->retain();
    texture_ = texture;
    rect_ = Rect(x0, y0, x1 - x0, y1 - y0);
    return true;
}

}  // namespace engine
