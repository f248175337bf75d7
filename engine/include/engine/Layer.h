// A plain node that covers the design area, anchored at its lower left.
#pragma once

#include "engine/Node.h"

namespace engine {

class Layer : public Node {
  public:
    static Layer* create();
    bool init() override;
};

}  // namespace engine
