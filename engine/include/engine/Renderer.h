// Draws textured and solid quads of the scene onto a drawing target. Nodes
// receive it in draw(); the window and offscreen targets own it. A frame is
// first built (the quads asked for, in order) and then drawn, so that a
// target can tell a frame like the one on its surface and skip it.
//
// Quads are given in node space with the node's world transform (design
// points, y up). Anything turned out of the screen plane (a turn about x or
// y) is drawn in true perspective: the eye sits over the centre of the
// design area at the distance where the design height fills a vertical
// field of view of EYE_FIELD_OF_VIEW degrees (1663 points for a 1920-point
// design height), so a card turned by 90 degrees is edge-on and invisible.
#pragma once

#include <memory>
#include <vector>

#include "engine/Geometry.h"

namespace engine {

class Texture;
class Viewport;

enum class BlendMode {
    Alpha,     // source over destination by the source's alpha
    Additive,  // source added to destination, weighted by its alpha
};

// One quad as it reached the drawing surface, in surface pixels; recorded
// for tools and benchmarks.
struct DrawRecord {
    const Texture* texture = nullptr;  // null: a solid fill
    Rect source;                       // texture pixels from the top left
    Vec2 corners[4];                   // lower left, lower right, upper right, upper left
    Color4B color;                     // tint and alpha
    bool flippedX = false;             // the source is mirrored left to right
    BlendMode blend = BlendMode::Alpha;
    Rect clip;  // surface pixels from the top left
};

class Renderer {
  public:
    static constexpr float EYE_FIELD_OF_VIEW = 60.0f;  // degrees, vertical
    // Grid steps per side of a quad drawn in perspective: the texture is
    // mapped correctly at the grid points and linearly in between.
    static constexpr int PERSPECTIVE_STEPS = 8;

    struct Impl;
    explicit Renderer(std::unique_ptr<Impl> impl);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Draws the rectangle `local` of a node through `transform` (node to
    // design space), showing the part `source` of the texture (pixels from
    // its top left), tinted by `color` (its alpha is the opacity). A null
    // texture fills the rectangle with the colour.
    void drawQuad(const Texture* texture, const Rect& source, const Rect& local,
                  const Mat4& transform, Color4B color, bool flippedX = false,
                  BlendMode blend = BlendMode::Alpha);

    // Limits drawing to a rectangle of design space (intersected with the
    // current limit) until the matching popClip.
    void pushClip(const Rect& designRect);
    void popClip();

    const Viewport& getViewport() const;
    // Quads that reached the surface in the frame last drawn.
    int getQuadCount() const;
    // Appends every quad drawn from now on to `records` (not owned); null
    // stops recording.
    void setCapture(std::vector<DrawRecord>* records);

    Impl& impl() { return *impl_; }

  private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
