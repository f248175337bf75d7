// The answer of a confirmation popup (BTPopupLayer). The node is the one
// given to the popup when it was shown.
#pragma once

namespace engine {
class Node;
}

class BTPopupDelegate {
  public:
    virtual void onCancel(engine::Node* node) = 0;
    virtual void onOK(engine::Node* node) = 0;

  protected:
    ~BTPopupDelegate() = default;  // never deleted through this interface
};
