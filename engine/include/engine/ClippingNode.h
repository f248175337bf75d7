// A node whose subtree is drawn only inside its own content rectangle.
#pragma once

#include "engine/Node.h"

namespace engine {

class ClippingNode : public Node {
  public:
    static ClippingNode* create(const Size& size);
    using Node::init;  // not hidden: the overload below adds to it
    bool init(const Size& size);

    void setClippingEnabled(bool on) { clipping_ = on; }
    bool isClippingEnabled() const { return clipping_; }

    void visit(Renderer& renderer, const Mat4& parentTransform, float parentOpacity) override;

  private:
    bool clipping_ = true;
};

}  // namespace engine
