#include "engine/ClippingNode.h"

#include "engine/Renderer.h"

namespace engine {

ClippingNode* ClippingNode::create(const Size& size) {
    return createAutoreleased<ClippingNode>(size);
}

bool ClippingNode::init(const Size& size) {
    setContentSize(size);
    return true;
}

void ClippingNode::visit(Renderer& renderer, const Mat4& parentTransform, float parentOpacity) {
    if (!isVisible()) return;
    if (!clipping_) {
        Node::visit(renderer, parentTransform, parentOpacity);
        return;
    }
    // The clip is the screen-aligned hull of the content rectangle.
    const Mat4 world = parentTransform * getNodeToParentTransform();
    const Size size = getContentSize();
    renderer.pushClip(world.transformRect(Rect(0, 0, size.width, size.height)));
    Node::visit(renderer, parentTransform, parentOpacity);
    // Each push needs this pop, or nodes drawn later would be cut too.
    renderer.popClip();
}

}  // namespace engine
