// The game's button: a menu item made of a picture with a text centred on
// it, which grows a little while it is pressed.
#pragma once

#include <string>

#include "engine/Geometry.h"
#include "engine/MenuItem.h"

namespace engine {
class Label;
}

class VEKMenuItem : public engine::MenuItem {
  public:
    static constexpr int kPressScaleActionTag = 107;
    static constexpr float kPressedScale = 1.2f;
    static constexpr float kPressScaleSeconds = 0.1f;
    // The brown of a button's text, which the game's other texts share.
    static constexpr engine::Color4B kTextColor{87, 65, 57, 255};

    // A button of the picture's size with the text (the platform's system
    // font, kTextColor) over it. Empty text gives a picture-only button. A
    // picture that cannot be loaded gives a text-only button of size 0 x 0.
    // Auto-released; the caller positions it and adds it to a menu.
    static VEKMenuItem* createMenuItem(const std::string& text, int fontSize,
                                       const std::string& pictureFile, const Callback& callback);
    // An item with no picture and no text.
    static VEKMenuItem* create(const Callback& callback);

    // Keeps the item's size.
    void setText(const std::string& text);
    engine::Label* getLabel() const { return label; }

    // Press scaling and activation happen only while the item is enabled.
    void selected() override;
    void unselected() override;
    void activate() override;

  private:
    void scaleTo(float scale);

    engine::Label* label = nullptr;  // child of the item
};
