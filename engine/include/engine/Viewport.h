// Where the design area lands on a drawing surface: scaled uniformly to fit
// whole ("show all") and centred, with borders where the aspect ratios differ.
#pragma once

#include "engine/Geometry.h"

namespace engine {

class Viewport {
  public:
    Viewport() = default;
    // The fit of `design` (points) on a surface of pixelWidth x pixelHeight.
    static Viewport showAll(Size design, int pixelWidth, int pixelHeight);

    // Surface pixels (x right, y down from the top left) to design points
    // (x right, y up from the lower left), and back.
    Vec2 toDesign(Vec2 pixel) const;
    Vec2 toPixels(Vec2 design) const;

    // Pixels per design point.
    float getScale() const { return scale_; }
    Size getDesignSize() const { return design_; }
    int getPixelWidth() const { return pixelWidth_; }
    int getPixelHeight() const { return pixelHeight_; }
    // The design area on the surface, in pixels from the top left.
    Rect getDesignAreaInPixels() const;

    bool operator==(const Viewport& o) const {
        return design_ == o.design_ && pixelWidth_ == o.pixelWidth_ &&
               pixelHeight_ == o.pixelHeight_ && scale_ == o.scale_ && offsetX_ == o.offsetX_ &&
               offsetY_ == o.offsetY_;
    }
    bool operator!=(const Viewport& o) const { return !(*this == o); }

  private:
    Size design_;
    int pixelWidth_ = 0, pixelHeight_ = 0;
    float scale_ = 1, offsetX_ = 0, offsetY_ = 0;
};

}  // namespace engine
