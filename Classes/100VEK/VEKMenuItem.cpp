#include "100VEK/VEKMenuItem.h"

#include "engine/Action.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "platform/Native.h"

namespace {
constexpr int kLabelZOrder = 1;
constexpr int kPictureZOrder = -10;
}  // namespace

VEKMenuItem* VEKMenuItem::createMenuItem(const std::string& text, int fontSize,
                                         const std::string& pictureFile, const Callback& callback) {
    engine::Sprite* picture = engine::Sprite::create(pictureFile);
    const engine::Size size = picture ? picture->getContentSize() : engine::Size();
    VEKMenuItem* item = create(callback);
    item->setContentSize(size);
    const engine::Vec2 centre(size.width / 2, size.height / 2);

    item->label = engine::Label::create(text, Native::getSystemFontName(), float(fontSize));
    item->label->setTextColor(kTextColor);
    item->label->setPosition(centre);
    item->addChild(item->label, kLabelZOrder);
    if (picture) {
        picture->setPosition(centre);
        item->addChild(picture, kPictureZOrder);
    }
    return item;
}

VEKMenuItem* VEKMenuItem::create(const Callback& callback) {
    return engine::createAutoreleased<VEKMenuItem>(callback);
}

void VEKMenuItem::setText(const std::string& text) {
    if (label) label->setString(text);
}

void VEKMenuItem::selected() {
    if (!isEnabled()) return;
    MenuItem::selected();
    scaleTo(kPressedScale);
}

void VEKMenuItem::unselected() {
    if (!isEnabled()) return;
    MenuItem::unselected();
    scaleTo(1.0f);
}

void VEKMenuItem::activate() {
    if (!isEnabled()) return;
    // Stops every action on the item, not just the scaling: one still running could change the
    // scale again after setScale.
    stopAllActions();
    setScale(1.0f);
    MenuItem::activate();
}

void VEKMenuItem::scaleTo(float scale) {
    // The old scale action goes first, or a quick tap would have a growing and a shrinking action
    // set the scale in turn.
    stopActionByTag(kPressScaleActionTag);
    engine::Action* action = engine::ScaleTo::create(kPressScaleSeconds, scale);
    action->setTag(kPressScaleActionTag);
    runAction(action);
}
