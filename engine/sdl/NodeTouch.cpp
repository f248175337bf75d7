/*
 * Ties a touch listener to a node and to the pointer its owner keeps. Attaching hands over a
 * retained listener; detaching unregisters it, releases it and clears the pointer, so a second
 * detach does nothing.
 */
#include "NodeTouch.h"

#include "engine/Director.h"

namespace engine {

TouchListener* attachTouchListener(Node* node, bool swallow) {
    TouchListener* listener = TouchListener::create();
    listener->retain();
    listener->setSwallowTouches(swallow);
    Director::getInstance()->getEventDispatcher().addEventListenerWithSceneGraphPriority(listener,
                                                                                         node);
    return listener;
}

void detachTouchListener(TouchListener** listener) {
    if (!*listener) return;
    Director::getInstance()->getEventDispatcher().removeEventListener(*listener);
    (*listener)->release();
    *listener = nullptr;
}

}  // namespace engine
