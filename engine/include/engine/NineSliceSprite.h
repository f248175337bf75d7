// A picture stretched to any size by its nine slices: the corners keep their
// size, the edges stretch along their side and the centre both ways.
//
// The slices come from insets measured in picture pixels from each side.
// Unless set, each inset is a third of the picture's width (left, right) or
// height (top, bottom). When the size is smaller than two insets the
// corners shrink to fit.
#pragma once

#include <string>

#include "engine/Node.h"

namespace engine {

class SpriteFrame;

class NineSliceSprite : public Node {
  public:
    struct Insets {
        float left = 0, top = 0, right = 0, bottom = 0;
    };

    // Null (and one stderr line) when the picture cannot be loaded.
    static NineSliceSprite* create(const std::string& file);
    static NineSliceSprite* createWithSpriteFrame(SpriteFrame* frame);

    ~NineSliceSprite() override;
    using Node::init;  // not hidden: the overload below adds to it
    bool init(SpriteFrame* frame);

    // Retains the frame and resets the insets to thirds; keeps the size.
    void setSpriteFrame(SpriteFrame* frame);
    SpriteFrame* getSpriteFrame() const { return frame_; }
    void setInsets(const Insets& insets);
    const Insets& getInsets() const { return insets_; }

    // setContentSize (inherited) sets the stretched size; it starts as the
    // picture's size.
    void draw(Renderer& renderer, const Mat4& transform, float opacity) override;

  private:
    SpriteFrame* frame_ = nullptr;  // retained
    Insets insets_;
};

}  // namespace engine
