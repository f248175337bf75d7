// A touchable item of a Menu: a callback and the enabled and selected states.
// Its hit area is its content size; the anchor starts at the centre.
#pragma once

#include <functional>

#include "engine/Node.h"

namespace engine {

class MenuItem : public Node {
  public:
    using Callback = std::function<void(Ref* sender)>;

    static MenuItem* create(Callback callback);
    using Node::init;  // not hidden: the overload below adds to it
    bool init(Callback callback);

    // Called by the menu: a touch went down on the item, left it, or ended
    // on it. activate() calls the callback with the item while enabled.
    virtual void selected();
    virtual void unselected();
    virtual void activate();

    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    bool isSelected() const { return selected_; }
    void setCallback(Callback callback) { callback_ = std::move(callback); }

  private:
    Callback callback_;
    bool enabled_ = true;
    bool selected_ = false;
};

}  // namespace engine
