#include "engine/ClippingNode.h"

#include <algorithm>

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
    const Vec2 corners[4] = {world.transformPoint(Vec2(0, 0)),
                             world.transformPoint(Vec2(size.width, 0)),
                             world.transformPoint(Vec2(size.width, size.height)),
                             world.transformPoint(Vec2(0, size.height))};
    float minX = corners[0].x, maxX = minX, minY = corners[0].y, maxY = minY;
    for (const Vec2& c : corners) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    renderer.pushClip(Rect(minX, minY, maxX - minX, maxY - minY));
    Node::visit(renderer, parentTransform, parentOpacity);
    renderer.popClip();
}

}  // namespace engine
