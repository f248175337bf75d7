// The touch listener a screen element keeps registered while it is on the
// stage (message window, bet panel): one place for registering, retaining and
// removing it.
#pragma once

#include <functional>

namespace engine {
class Node;
class Touch;
class TouchListener;
}  // namespace engine

class ZBStageListener {
  public:
    ZBStageListener() = delete;

    // A one-by-one listener with the touch-began handler, registered with
    // scene-graph priority for the node. The caller holds one reference.
    static engine::TouchListener* attach(engine::Node* node, bool swallow,
                                         std::function<bool(engine::Touch*)> began);
    // Unregisters and releases the listener, and clears the pointer; does
    // nothing for null.
    static void detach(engine::TouchListener*& listener);
};
