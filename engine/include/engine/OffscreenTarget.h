// A drawing target in memory (SDL's software renderer on a surface): frames
// drawn with no display, for headless runs, tests and benchmarks.
#pragma once

#include <memory>

#include "engine/DrawingTarget.h"

namespace engine {

class OffscreenTarget : public DrawingTarget {
  public:
    // A surface of width x height pixels; null (and one stderr line) when it
    // cannot be made.
    static std::unique_ptr<OffscreenTarget> create(int width, int height);
    ~OffscreenTarget() override;

    Image readPixels() override;
    // The surface's own pixels, with no copy.
    bool useFramePixels(const std::function<bool(const PixelRows&)>& use) override;

    struct Surface;

  protected:
    void getPixelSize(int* width, int* height) const override;

  private:
    OffscreenTarget(std::unique_ptr<Surface> surface, std::unique_ptr<Renderer> renderer);
    std::unique_ptr<Surface> surface_;
};

}  // namespace engine
