// The touch listener a widget keeps registered while it is on the stage.
#pragma once

#include "engine/Geometry.h"
#include "engine/TouchListener.h"

namespace engine {

class Node;

// A new listener registered with scene-graph priority for the node, with
// one reference for the caller; fill in its handlers.
TouchListener* attachTouchListener(Node* node, bool swallow);
// Unregisters and releases the listener; the pointer becomes null.
void detachTouchListener(TouchListener** listener);
// Whether a point in world space lies on the node's content rectangle.
bool hitsNode(const Node* node, Vec2 worldPoint);

}  // namespace engine
