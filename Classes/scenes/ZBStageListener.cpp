/*
 * Pairs attach and detach around one counted reference, so the pointer stays valid for as long as
 * the caller keeps it.
 */
#include "scenes/ZBStageListener.h"

#include "engine/Director.h"
#include "engine/TouchListener.h"

engine::TouchListener* ZBStageListener::attach(engine::Node* node, bool swallow,
                                               std::function<bool(engine::Touch*)> began) {
    engine::TouchListener* listener = engine::TouchListener::create();
    listener->retain();
    listener->setSwallowTouches(swallow);
    listener->onTouchBegan = std::move(began);
    engine::Director::getInstance()->getEventDispatcher().addEventListenerWithSceneGraphPriority(
        listener, node);
    return listener;
}

void ZBStageListener::detach(engine::TouchListener*& listener) {
    if (!listener) return;
    engine::Director::getInstance()->getEventDispatcher().removeEventListener(listener);
    // Comes after the removal, so the dispatcher is given a listener this reference still keeps
    // alive.
    listener->release();
    listener = nullptr;
}
