/*
 * A menu item that shows one of up to three child pictures: normal, pressed or disabled. The
 * pictures stay children for good, and each change of selection or enabling first updates the base
 * class's state and then calls showState(), which switches their visibility.
 */
#include "engine/MenuItemSprite.h"

#include "engine/Sprite.h"

namespace engine {

namespace {
Node* spriteOrNull(const std::string& file) {
    // An empty name means there is no such picture.
    return file.empty() ? nullptr : Sprite::create(file);
}
}  // namespace

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* pressed, Node* disabled,
                                       Callback callback) {
    // init() reads the normal picture's size without a check, so an item cannot be made without
    // one. The pressed and disabled pictures may be null.
    if (!normal) return nullptr;
    return createAutoreleased<MenuItemSprite>(normal, pressed, disabled, std::move(callback));
}

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* pressed, Callback callback) {
    return create(normal, pressed, nullptr, std::move(callback));
}

MenuItemSprite* MenuItemSprite::create(const std::string& normalFile,
                                       const std::string& pressedFile, Callback callback) {
    return create(spriteOrNull(normalFile), spriteOrNull(pressedFile), nullptr,
                  std::move(callback));
}

bool MenuItemSprite::init(Node* normal, Node* pressed, Node* disabled, Callback callback) {
    MenuItem::init(std::move(callback));
    normal_ = normal;
    pressed_ = pressed;
    disabled_ = disabled;
    // Each picture fills the item from its lower left corner.
    for (Node* image : {normal_, pressed_, disabled_}) {
        if (!image) continue;
        image->setAnchorPoint(Vec2(0, 0));
        image->setPosition(Vec2(0, 0));
        addChild(image);
    }
    // The size comes from the normal picture alone and does not change with the state.
    setContentSize(normal_->getContentSize());
    // Hides the extra pictures from the start; otherwise they would be drawn on top of each other.
    showState();
    return true;
}

void MenuItemSprite::selected() {
    MenuItem::selected();
    showState();
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    showState();
}

void MenuItemSprite::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    showState();
}

// Falls back to the normal picture when the wanted one is missing. Disabled wins over pressed: an
// item disabled while selected never shows its pressed picture.
void MenuItemSprite::showState() {
    Node* shown = normal_;
    if (!isEnabled() && disabled_) shown = disabled_;
    if (isEnabled() && isSelected() && pressed_) shown = pressed_;
    for (Node* image : {normal_, pressed_, disabled_}) {
        if (image) image->setVisible(image == shown);
    }
}

}  // namespace engine
