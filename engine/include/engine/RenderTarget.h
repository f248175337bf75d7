// Where the director draws each frame: a window or an offscreen surface.
#pragma once

namespace engine {

class Scene;

class RenderTarget {
  public:
    virtual ~RenderTarget() = default;
    // Draws one frame of the scene (which may be null: clear only).
    virtual void renderFrame(Scene* scene) = 0;
};

}  // namespace engine
