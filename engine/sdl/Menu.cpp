#include "engine/Menu.h"

#include "engine/MenuItem.h"
#include "engine/NodeTouch.h"
#include "engine/Touch.h"
#include "engine/TouchListener.h"

namespace engine {

Menu* Menu::create(std::initializer_list<MenuItem*> items) {
    return createAutoreleased<Menu>(items);
}

Menu::~Menu() {
    detachTouchListener(&listener_);
    if (selectedItem_) selectedItem_->release();
}

bool Menu::init(std::initializer_list<MenuItem*> items) {
    Layer::init();
    for (MenuItem* item : items) {
        if (item) addChild(item);
    }
    return true;
}

void Menu::onEnter() {
    Layer::onEnter();
    // onExit() sets the pointer back to null, so the next entry attaches a fresh listener.
    if (listener_) return;
    listener_ = attachTouchListener(this, true);
    listener_->onTouchBegan = [this](Touch* t) { return touchBegan(t); };
    listener_->onTouchMoved = [this](Touch* t) { touchMoved(t); };
    listener_->onTouchEnded = [this](Touch* t) { touchEnded(t); };
    listener_->onTouchCancelled = [this](Touch*) { touchCancelled(); };
}

void Menu::onExit() {
    // Done before detaching, as the listener will not report the end of the touch; a tracking_
    // left true would make touchBegan() refuse later touches.
    touchCancelled();
    detachTouchListener(&listener_);
    Layer::onExit();
}

MenuItem* Menu::getItemForLocation(Vec2 worldPoint) const {
    const std::vector<Node*>& children = getChildren();
    // The last drawn is on top.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(*it);
        if (item && item->isVisible() && item->isEnabled() && hitsNode(item, worldPoint))
            return item;
    }
    return nullptr;
}

void Menu::setSelectedItem(MenuItem* item) {
    if (item == selectedItem_) return;
    // The new item is retained and stored before the old one is told and released, so
    // selectedItem_ already holds the new choice when unselected() runs.
    if (item) item->retain();
    MenuItem* old = selectedItem_;
    selectedItem_ = item;
    if (old) {
        old->unselected();
        old->release();
    }
    if (item) item->selected();
}

bool Menu::touchBegan(Touch* touch) {
    if (tracking_ || !enabled_ || !isVisibleInTree()) return false;
    MenuItem* item = getItemForLocation(touch->getLocation());
    if (!item) return false;
    tracking_ = true;
    setSelectedItem(item);
    return true;
}

void Menu::touchMoved(Touch* touch) {
    // Sliding off the items gives null, which deselects but keeps tracking, so sliding back
    // selects again.
    if (!tracking_) return;
    // Sliding onto another item selects that one instead.
    setSelectedItem(getItemForLocation(touch->getLocation()));
}

void Menu::touchEnded(Touch* touch) {
    if (!tracking_) return;
    tracking_ = false;
    MenuItem* item = selectedItem_;
    if (!item) return;
    // setSelectedItem(nullptr) drops the menu's reference, so this one keeps the item alive until
    // activate() returns.
    item->retain();
    setSelectedItem(nullptr);
    // The hit test is repeated, so an item that was hidden, disabled or left since the last move
    // does not fire. Only the local pointer is used after activate(), because the callback may
    // remove the menu.
    if (getItemForLocation(touch->getLocation()) == item) item->activate();
    item->release();
}

void Menu::touchCancelled() {
    tracking_ = false;
    setSelectedItem(nullptr);
}

}  // namespace engine
