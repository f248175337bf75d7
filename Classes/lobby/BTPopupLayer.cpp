#include "lobby/BTPopupLayer.h"

#include "bluetooth/BluetoothInterface.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/MenuItemSprite.h"
#include "engine/NodeTouch.h"
#include "engine/Sprite.h"
#include "lobby/BTButtonPress.h"
#include "lobby/BTPopupDelegate.h"

namespace {
const engine::Color4B kDimColor(0, 0, 0, 150);
const engine::Vec2 kPicturePosition(540, 960);
constexpr float kMessageFontSize = 64;
const engine::Size kMessageBox(800, 600);
const engine::Vec2 kMessagePosition(540, 1060);
constexpr float kButtonFontSize = 64;
const engine::Vec2 kButtonLabelPosition(190, 80);  // from the button's lower-left corner
const engine::Vec2 kCancelPosition(770, 620);
const engine::Vec2 kOKPosition(310, 620);
const char* const kPicture = "bluetooth/bluetooth_link_popup.png";
const char* const kButtonPicture = "bluetooth/bluetooth_link_popup_btn.png";
}  // namespace

BTPopupLayer* BTPopupLayer::create() {
    return engine::createAutoreleased<BTPopupLayer>();
}

BTPopupLayer* BTPopupLayer::show(engine::Node* parent, BTPopupDelegate* delegate,
                                 const std::string& text, engine::Node* target) {
    BTPopupLayer* popup = create();
    if (!popup || !parent) return popup;
    popup->setDelegate(delegate);
    popup->setText(text);
    popup->target = target;
    parent->addChild(popup, kTagPopup, kTagPopup);
    return popup;
}

BTPopupLayer::~BTPopupLayer() {
    engine::detachTouchListener(&touchListener);
}

bool BTPopupLayer::init() {
    const engine::Size screen = engine::Director::getInstance()->getWinSize();
    if (!LayerColor::init(kDimColor, screen.width, screen.height)) return false;
    if (engine::Sprite* picture = engine::Sprite::create(kPicture)) {
        picture->setPosition(kPicturePosition);
        addChild(picture, kTagPicture, kTagPicture);
    }
    engine::Label* message = engine::Label::create(
        "", BluetoothInterface::getSystemFontNameBT(), kMessageFontSize, kMessageBox,
        engine::TextHAlignment::Center, engine::TextVAlignment::Center);
    message->setPosition(kMessagePosition);
    addChild(message, kTagMessage, kTagMessage);

    engine::Menu* menu = engine::Menu::create();
    menu->setPosition(0, 0);
    const struct {
        int tag;
        const char* text;
        engine::Vec2 position;
    } buttons[] = {{kTagCancel, "Cancel", kCancelPosition}, {kTagOK, "OK", kOKPosition}};
    for (const auto& b : buttons) {
        engine::MenuItemSprite* button = engine::MenuItemSprite::create(
            kButtonPicture, kButtonPicture, [this](engine::Ref* s) { menuPressed(s); });
        if (!button) continue;
        button->setTag(b.tag);
        button->setPosition(b.position);
        engine::Label* label = engine::Label::create(
            b.text, BluetoothInterface::getSystemFontNameBT(), kButtonFontSize);
        label->setTextColor(engine::Color4B(0, 0, 0, 255));
        label->setPosition(kButtonLabelPosition);
        button->addChild(label, kTagButtonLabel, kTagButtonLabel);
        menu->addChild(button);
    }
    addChild(menu, kTagMenu, kTagMenu);
    return true;
}

void BTPopupLayer::setText(const std::string& text) {
    if (engine::Label* message = getMessageLabel()) message->setString(text);
}

engine::Label* BTPopupLayer::getMessageLabel() const {
    return dynamic_cast<engine::Label*>(getChildByTag(kTagMessage));
}

void BTPopupLayer::menuPressed(engine::Ref* sender) {
    auto* button = dynamic_cast<engine::Node*>(sender);
    BTButtonPress::run(button, this, [this, button] { menuExecute(button); });
}

void BTPopupLayer::menuExecute(engine::Ref* sender) {
    auto* button = dynamic_cast<engine::Node*>(sender);
    if (!button || (button->getTag() != kTagCancel && button->getTag() != kTagOK)) return;
    // The answer may change the lobby around the popup: keep it until done.
    retain();
    if (delegate && button->getTag() == kTagCancel) delegate->onCancel(target);
    if (delegate && button->getTag() == kTagOK) delegate->onOK(target);
    removeFromParent();
    release();
}

void BTPopupLayer::onEnter() {
    LayerColor::onEnter();
    if (touchListener) return;
    touchListener = engine::attachTouchListener(this, true);
    touchListener->onTouchBegan = [](engine::Touch*) { return true; };
}

void BTPopupLayer::onExit() {
    engine::detachTouchListener(&touchListener);
    LayerColor::onExit();
}
