// A layer filled with one colour; the colour's alpha becomes its opacity.
#pragma once

#include "engine/Layer.h"

namespace engine {

class LayerColor : public Layer {
  public:
    // Covering the design area.
    static LayerColor* create(Color4B color);
    static LayerColor* create(Color4B color, float width, float height);

    using Layer::init;  // not hidden: the overload below adds to it

    bool init(Color4B color, float width, float height);

    void draw(Renderer& renderer, const Mat4& transform, float opacity) override;
};

}  // namespace engine
