// A menu item drawn as a picture: the normal picture, another one while it
// is pressed, and optionally one while it is disabled. The item's size is
// the normal picture's.
#pragma once

#include <string>

#include "engine/MenuItem.h"

namespace engine {

class MenuItemSprite : public MenuItem {
  public:
    // The item adopts the nodes as children; pressed and disabled may be null
    // (the normal picture then shows in that state).
    static MenuItemSprite* create(Node* normal, Node* pressed, Node* disabled, Callback callback);
    static MenuItemSprite* create(Node* normal, Node* pressed, Callback callback);
    // Pictures by file name; an empty name means none. Null when the normal
    // picture cannot be loaded.
    static MenuItemSprite* create(const std::string& normalFile, const std::string& pressedFile,
                                  Callback callback);

    bool init(Node* normal, Node* pressed, Node* disabled, Callback callback);

    Node* getNormalImage() const { return normal_; }
    Node* getSelectedImage() const { return pressed_; }
    Node* getDisabledImage() const { return disabled_; }

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

  private:
    void showState();

    Node* normal_ = nullptr;  // children of the item
    Node* pressed_ = nullptr;
    Node* disabled_ = nullptr;
};

}  // namespace engine
