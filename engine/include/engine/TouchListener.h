// Handlers for one touch at a time, bound to a node by the dispatcher.
#pragma once

#include <functional>

#include "engine/Ref.h"

namespace engine {

class Node;
class Touch;

class TouchListener : public Ref {
  public:
    static TouchListener* create();
    bool init() { return true; }

    // Returning true claims the touch: the later phases come to this
    // listener. A swallowing listener that claims a touch hides it from
    // every listener below.
    std::function<bool(Touch*)> onTouchBegan;
    std::function<void(Touch*)> onTouchMoved;
    std::function<void(Touch*)> onTouchEnded;
    std::function<void(Touch*)> onTouchCancelled;

    void setSwallowTouches(bool swallow) { swallow_ = swallow; }
    bool isSwallowTouches() const { return swallow_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    // The node whose place in the drawing order sets the priority.
    Node* getNode() const { return node_; }

  private:
    friend class EventDispatcher;
    Node* node_ = nullptr;
    bool swallow_ = false;
    bool enabled_ = true;
};

}  // namespace engine
