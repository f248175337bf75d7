// What the window and the offscreen surface share: one Renderer drawing the
// running scene with the design area fitted "show all" (letterboxed), and
// the current frame read back.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/Geometry.h"
#include "engine/PixelRows.h"
#include "engine/RenderTarget.h"
#include "engine/Viewport.h"

namespace engine {

class Image;
class Renderer;

class DrawingTarget : public RenderTarget {
  public:
    ~DrawingTarget() override;

    // Draws the scene into the design area (the borders in the border
    // colour) and shows it, unless the frame is the one the surface shows
    // already: then nothing is drawn.
    void renderFrame(Scene* scene) override;
    // The surface lost its picture (a window exposed, resized or sent to
    // fullscreen): the next frame is drawn whatever it shows.
    void invalidate();
    // Frames drawn and shown so far.
    unsigned long getDrawnFrameCount() const { return drawnFrames_; }
    // The current frame's pixels, opaque.
    virtual Image readPixels() = 0;
    // Hands the current frame's pixels to use where they lie (opaque, valid
    // during the call only) and returns what use returns; false without
    // calling it when the frame cannot be read. Here a copy from
    // readPixels(); a surface in memory hands over its own pixels.
    virtual bool useFramePixels(const std::function<bool(const PixelRows&)>& use);

    // The fit of the design area on the surface as of the last frame (or
    // now, before the first).
    Viewport getViewport() const;
    // A surface pixel (from the top left) in design points.
    Vec2 convertToDesign(Vec2 pixel) const { return getViewport().toDesign(pixel); }
    // The colour of the borders around the design area (black by default).
    void setBorderColor(Color4B color) {
        border_ = color;
        invalidate();
    }

    Renderer& getRenderer() { return *renderer_; }

  protected:
    explicit DrawingTarget(std::unique_ptr<Renderer> renderer);
    // The surface size in pixels now.
    virtual void getPixelSize(int* width, int* height) const = 0;
    // Draws the scene (changed or not) without presenting it.
    void draw(Scene* scene);
    // Destroys the renderer; a derived target calls this before it frees the
    // surface or window the renderer draws on.
    void releaseRenderer();

  private:
    // Builds the scene's frame without drawing it.
    void build(Scene* scene);

    std::unique_ptr<Renderer> renderer_;
    Color4B border_{0, 0, 0, 255};
    unsigned long drawnFrames_ = 0;
};

}  // namespace engine
