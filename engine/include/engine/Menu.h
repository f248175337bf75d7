// A layer that routes touches to the menu items among its children: an item
// is selected when a touch goes down on it, unselected when the touch leaves
// it and activated when the touch ends on it. Disabled and invisible items
// are passed over. The menu claims (and swallows) only touches that go down
// on an item; one touch at a time.
#pragma once

#include <initializer_list>

#include "engine/Layer.h"

namespace engine {

class MenuItem;
class Touch;
class TouchListener;

class Menu : public Layer {
  public:
    // A menu covering the design area at (0, 0), holding the items.
    static Menu* create(std::initializer_list<MenuItem*> items = {});
    ~Menu() override;
    using Layer::init;  // not hidden: the overload below adds to it
    bool init(std::initializer_list<MenuItem*> items);

    // A disabled menu ignores touches.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    // The topmost enabled, visible item under a point in world space.
    MenuItem* getItemForLocation(Vec2 worldPoint) const;

    void onEnter() override;
    void onExit() override;

  private:
    bool touchBegan(Touch* touch);
    void touchMoved(Touch* touch);
    void touchEnded(Touch* touch);
    void touchCancelled();
    void setSelectedItem(MenuItem* item);

    TouchListener* listener_ = nullptr;  // retained while on the stage
    MenuItem* selectedItem_ = nullptr;   // retained while a touch tracks it
    bool tracking_ = false;
    bool enabled_ = true;
};

}  // namespace engine
