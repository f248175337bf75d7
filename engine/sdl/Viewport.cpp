/*
 * Fits a design area into a pixel surface at one scale, centred, and converts points both ways,
 * flipping y because design y runs upwards and pixel y downwards.
 */
#include "engine/Viewport.h"

#include <algorithm>

namespace engine {

Viewport Viewport::showAll(Size design, int pixelWidth, int pixelHeight) {
    Viewport v;
    v.design_ = design;
    v.pixelWidth_ = std::max(0, pixelWidth);
    v.pixelHeight_ = std::max(0, pixelHeight);
    if (design.width <= 0 || design.height <= 0) return v;
    // The tighter side decides: a 1080x1920 design on 1440x1920 pixels gets scale 1 and 180 pixels
    // left over on each side.
    v.scale_ = std::min(v.pixelWidth_ / design.width, v.pixelHeight_ / design.height);
    v.offsetX_ = (v.pixelWidth_ - design.width * v.scale_) / 2;
    v.offsetY_ = (v.pixelHeight_ - design.height * v.scale_) / 2;
    return v;
}

Vec2 Viewport::toDesign(Vec2 pixel) const {
    if (scale_ <= 0) return Vec2();
    return Vec2((pixel.x - offsetX_) / scale_, design_.height - (pixel.y - offsetY_) / scale_);
}

Vec2 Viewport::toPixels(Vec2 design) const {
    return Vec2(offsetX_ + design.x * scale_, offsetY_ + (design_.height - design.y) * scale_);
}

Rect Viewport::getDesignAreaInPixels() const {
    return Rect(offsetX_, offsetY_, design_.width * scale_, design_.height * scale_);
}

}  // namespace engine
