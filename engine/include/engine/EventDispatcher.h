// Routes touches to listeners in scene-graph priority: the listener of the
// node drawn on top is asked first.
#pragma once

#include <cstddef>
#include <map>
#include <vector>

#include "engine/Geometry.h"

namespace engine {

class Node;
class Touch;
class TouchListener;

class EventDispatcher {
  public:
    ~EventDispatcher();

    // Retains the listener. It hears touches only while its node is on the
    // running scene and visible (with all its ancestors); it is removed when
    // the node is cleaned up or destroyed.
    void addEventListenerWithSceneGraphPriority(TouchListener* listener, Node* node);
    void removeEventListener(TouchListener* listener);
    void removeEventListenersForNode(Node* node);
    bool hasListener(const TouchListener* listener) const;
    size_t getListenerCount() const { return listeners_.size(); }

    // Touch input in design coordinates, from the platform backend or from
    // tests and tools that inject touches.
    void touchBegan(int id, Vec2 location);
    void touchMoved(int id, Vec2 location);
    void touchEnded(int id, Vec2 location);
    void touchCancelled(int id);
    // A whole tap: began and ended at one point.
    void tap(Vec2 location, int id = 0);

    // Forgets every listener and touch in progress.
    void clear();

  private:
    struct ActiveTouch {
        Touch* touch;
        std::vector<TouchListener*> claimedBy;  // retained
    };
    std::vector<TouchListener*> listenersInPriorityOrder() const;
    void finishTouch(int id, Vec2 location, bool cancelled);

    std::vector<TouchListener*> listeners_;  // retained, in order of addition
    std::map<int, ActiveTouch> active_;
};

}  // namespace engine
