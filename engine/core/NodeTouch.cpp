/*
 * Ties touch listeners to nodes and tests whether a world point falls inside a node's content
 * rectangle.
 */
#include "engine/NodeTouch.h"

#include "engine/Director.h"
#include "engine/Node.h"

namespace engine {

TouchListener* attachTouchListener(Node* node, bool swallow) {
    TouchListener* listener = TouchListener::create();
    // This reference belongs to the caller, who gives it back through detachTouchListener.
    listener->retain();
    listener->setSwallowTouches(swallow);
    Director::getInstance()->getEventDispatcher().addEventListenerWithSceneGraphPriority(listener,
                                                                                         node);
    return listener;
}

void detachTouchListener(TouchListener** listener) {
    // The pointer is nulled at the end, so a repeated detach does nothing.
    if (!*listener) return;
    Director::getInstance()->getEventDispatcher().removeEventListener(*listener);
    (*listener)->release();
    *listener = nullptr;
}

bool hitsNode(const Node* node, Vec2 worldPoint) {
    const Size size = node->getContentSize();
    return Rect(0, 0, size.width, size.height).containsPoint(node->convertToNodeSpace(worldPoint));
}

}  // namespace engine
