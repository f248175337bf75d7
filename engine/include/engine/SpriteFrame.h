// A rectangle of a texture: what a sprite shows.
#pragma once

#include "engine/Geometry.h"
#include "engine/Ref.h"

namespace engine {

class Texture;

class SpriteFrame : public Ref {
  public:
    // `rect` is in texture pixels from the top left, as in the picture file,
    // and is clipped to the texture. The frame retains the texture.
    static SpriteFrame* createWithTexture(Texture* texture, const Rect& rect);
    // The whole texture.
    static SpriteFrame* createWithTexture(Texture* texture);

    ~SpriteFrame() override;
    bool init(Texture* texture, const Rect& rect);

    Texture* getTexture() const { return texture_; }
    const Rect& getRect() const { return rect_; }
    // The frame's size in points (its rectangle's size).
    Size getOriginalSize() const { return rect_.size; }

  private:
    Texture* texture_ = nullptr;  // retained
    Rect rect_;
};

}  // namespace engine
