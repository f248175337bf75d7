// The root of a screen: what the director runs. Fills the design area.
#pragma once

#include "engine/Node.h"

namespace engine {

class Scene : public Node {
  public:
    static Scene* create();
    bool init() override;
};

}  // namespace engine
