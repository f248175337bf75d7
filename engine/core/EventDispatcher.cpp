#include "engine/EventDispatcher.h"

#include <algorithm>
#include <unordered_map>

#include "engine/Director.h"
#include "engine/Node.h"
#include "engine/RefVector.h"
#include "engine/Scene.h"
#include "engine/Touch.h"
#include "engine/TouchListener.h"

namespace engine {

TouchListener* TouchListener::create() {
    return createAutoreleased<TouchListener>();
}

EventDispatcher::~EventDispatcher() {
    clear();
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(TouchListener* listener, Node* node) {
    // A listener that is already registered is ignored and keeps its first node. No reference is
    // taken on the node.
    if (!listener || !node || hasListener(listener)) return;
    listener->retain();
    listener->node_ = node;
    listeners_.push_back(listener);
}

void EventDispatcher::removeEventListener(TouchListener* listener) {
    auto it = std::find(listeners_.begin(), listeners_.end(), listener);
    if (it == listeners_.end()) return;
    listeners_.erase(it);
    listener->node_ = nullptr;
    listener->release();
}

void EventDispatcher::removeEventListenersForNode(Node* node) {
    // Collected first, because removeEventListener erases from the list this loop walks.
    std::vector<TouchListener*> doomed;
    for (TouchListener* l : listeners_) {
        if (l->node_ == node) doomed.push_back(l);
    }
    for (TouchListener* l : doomed) removeEventListener(l);
}

bool EventDispatcher::hasListener(const TouchListener* listener) const {
    return std::find(listeners_.begin(), listeners_.end(), listener) != listeners_.end();
}

std::vector<TouchListener*> EventDispatcher::listenersInPriorityOrder() const {
    Scene* scene = Director::getInstance()->getRunningScene();
    if (!scene) return {};
    std::unordered_map<const Node*, size_t> drawIndex;
    size_t index = 0;
    // Nodes are numbered as they are drawn: with a background at 0 and a button at 5, the sort
    // below puts the button first.
    scene->walkInDrawOrder([&](Node* n) { drawIndex[n] = index++; });

    std::vector<std::pair<size_t, TouchListener*>> ranked;
    for (TouchListener* l : listeners_) {
        Node* n = l->node_;
        if (!l->isEnabled() || !n || !n->isRunning() || !n->isVisibleInTree()) continue;
        auto it = drawIndex.find(n);
        if (it == drawIndex.end()) continue;
        ranked.emplace_back(it->second, l);
    }
    // Drawn last is on top and asked first.
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<TouchListener*> result;
    for (auto& r : ranked) result.push_back(r.second);
    return result;
}

void EventDispatcher::touchBegan(int id, Vec2 location) {
    // A second begin with the same id cancels the old touch first; otherwise its entry would be
    // overwritten and its references leaked.
    if (active_.count(id)) touchCancelled(id);
    Touch* touch = new Touch(id, location);
    ActiveTouch active{touch, {}};
    const RefVector<TouchListener> order(listenersInPriorityOrder());
    for (TouchListener* l : order) {
        // An earlier handler may have removed this listener or its node.
        if (!hasListener(l) || !l->node_ || !l->node_->isRunning()) continue;
        if (!l->onTouchBegan || !l->onTouchBegan(touch)) continue;
        l->retain();
        active.claimedBy.push_back(l);
        // Listeners asked before this one keep their claims; those further down are not asked.
        if (l->isSwallowTouches()) break;
    }
    active_[id] = active;
}

void EventDispatcher::touchMoved(int id, Vec2 location) {
    auto it = active_.find(id);
    if (it == active_.end()) return;
    Touch* touch = it->second.touch;
    touch->moveTo(location);
    const RefVector<TouchListener> claimed(it->second.claimedBy);
    for (TouchListener* l : claimed) {
        if (hasListener(l) && l->onTouchMoved) l->onTouchMoved(touch);
    }
}

void EventDispatcher::touchEnded(int id, Vec2 location) {
    finishTouch(id, location, false);
}

void EventDispatcher::touchCancelled(int id) {
    auto it = active_.find(id);
    if (it == active_.end()) return;
    finishTouch(id, it->second.touch->getLocation(), true);
}

void EventDispatcher::finishTouch(int id, Vec2 location, bool cancelled) {
    auto it = active_.find(id);
    if (it == active_.end()) return;
    // Copied and erased before the handlers run, so a handler that calls clear or begins a touch
    // with the same id does not meet this entry again.
    ActiveTouch active = it->second;
    active_.erase(it);
    active.touch->moveTo(location);
    for (TouchListener* l : active.claimedBy) {
        if (!hasListener(l)) continue;
        auto& handler = cancelled ? l->onTouchCancelled : l->onTouchEnded;
        if (handler) handler(active.touch);
    }
    // Listeners removed during the touch get no end call, but their claim is still released here.
    for (TouchListener* l : active.claimedBy) l->release();
    active.touch->release();
}

void EventDispatcher::tap(Vec2 location, int id) {
    touchBegan(id, location);
    touchEnded(id, location);
}

void EventDispatcher::clear() {
    for (auto& [id, active] : active_) {
        for (TouchListener* l : active.claimedBy) l->release();
        active.touch->release();
    }
    active_.clear();
    std::vector<TouchListener*> listeners;
    // Emptied before the releases, so code run by a listener's destruction finds no registered
    // listeners. No cancel handlers are called.
    listeners.swap(listeners_);
    for (TouchListener* l : listeners) {
        l->node_ = nullptr;
        l->release();
    }
}

}  // namespace engine
