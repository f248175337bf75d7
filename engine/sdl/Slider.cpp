/*
 * Draws a bar with a filled part and a thumb, and turns touches on it into a whole number from 0
 * to a maximum. The pictures are child sprites that layoutParts places from value_, maximum_ and
 * the content size, so setValue ends there. The handlers set in onEnter carry a drag from
 * touchBegan through dragTo to endDrag, sharing dragging_, and report it to the listeners through
 * send.
 */
#include "engine/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/NodeTouch.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "engine/Texture.h"
#include "engine/TextureCache.h"
#include "engine/Touch.h"
#include "engine/TouchListener.h"

namespace engine {

namespace {
// Replaces a child sprite's picture, making the sprite on first use; a
// picture that cannot be loaded leaves it as it was.
Sprite* loadInto(Node* parent, Sprite* sprite, const std::string& file, int z) {
    if (file.empty()) return sprite;
    if (!sprite) {
        sprite = Sprite::create(file);
        if (sprite) parent->addChild(sprite, z);
        return sprite;
    }
    // setTexture gives the sprite a frame of the whole picture, which undoes the cropping of a
    // progress sprite until layoutParts runs again.
    if (Texture* texture = TextureCache::getInstance()->addImage(file)) sprite->setTexture(texture);
    return sprite;
}
}  // namespace

Slider* Slider::create() {
    return createAutoreleased<Slider>();
}

Slider* Slider::create(const std::string& track, const std::string& progress,
                       const std::string& thumbNormal, const std::string& thumbPressed,
                       const std::string& thumbDisabled) {
    Slider* slider = create();
    slider->loadBarTexture(track);
    slider->loadProgressBarTexture(progress);
    slider->loadThumbTextures(thumbNormal, thumbPressed, thumbDisabled);
    return slider;
}

Slider::~Slider() {
    detachTouchListener(&listener_);
}

bool Slider::init() {
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return true;
}

void Slider::loadBarTexture(const std::string& file) {
    track_ = loadInto(this, track_, file, 0);
    // The bar's picture sets the slider's size, by which layoutParts places the other parts and
    // the touch code measures.
    if (track_) setContentSize(track_->getContentSize());
    layoutParts();
}

void Slider::loadProgressBarTexture(const std::string& file) {
    progress_ = loadInto(this, progress_, file, 1);
    layoutParts();
}

void Slider::loadThumbTextures(const std::string& normal, const std::string& pressed,
                               const std::string& disabled) {
    thumbNormal_ = normal;
    thumbPressed_ = pressed;
    thumbDisabled_ = disabled;
    showThumb();
    layoutParts();
}

void Slider::showThumb() {
    std::string file = thumbNormal_;
    // The disabled picture is tested last and so wins over the pressed one. A state without a
    // picture of its own shows the normal one.
    if (dragging_ && !thumbPressed_.empty()) file = thumbPressed_;
    if (!enabled_ && !thumbDisabled_.empty()) file = thumbDisabled_;
    thumb_ = loadInto(this, thumb_, file, 2);
}

void Slider::layoutParts() {
    const Size size = getContentSize();
    // A maximum of 0 would divide by zero, so it counts as an empty bar.
    const float fraction = maximum_ > 0 ? float(value_) / float(maximum_) : 0.0f;
    if (track_) track_->setPosition(Vec2(size.width / 2, size.height / 2));
    if (progress_) {
        // The progress picture shows its left part, up to the value.
        Texture* texture = progress_->getTexture();
        const Size full = texture->getContentSize();
        // The crop and the stretch work together: with value 50 of 200, a bar 300 wide and a
        // picture 150 wide, the frame is 37.5 wide and the scale 2, so 75 is covered, and the
        // thumb's centre also lands at 75. The new frame retains the texture before the old frame
        // lets go of it.
        progress_->setSpriteFrame(SpriteFrame::createWithTexture(
            texture, Rect(0, 0, full.width * fraction, full.height)));
        progress_->setAnchorPoint(Vec2(0, 0.5f));
        progress_->setScaleX(full.width > 0 ? size.width / full.width : 1);
        progress_->setPosition(Vec2(0, size.height / 2));
    }
    if (thumb_) thumb_->setPosition(Vec2(size.width * fraction, size.height / 2));
}

void Slider::setMaximumValue(int maximum) {
    // std::clamp in setValue needs an upper bound of at least 0, so a negative maximum becomes 0.
    // Calling setValue then pulls the old value into the new range and redraws.
    maximum_ = std::max(0, maximum);
    setValue(value_);
}

// Sends no event: a value set by the program is silent, and dragTo does its own reporting.
void Slider::setValue(int value) {
    value_ = std::clamp(value, 0, maximum_);
    layoutParts();
}

void Slider::addEventListener(EventListener listener) {
    if (listener) listeners_.push_back(std::move(listener));
}

void Slider::setEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    // enabled_ is already false here, so listeners told of the cancelled drag see a disabled
    // slider.
    if (!enabled_ && dragging_) endDrag(EVENT_THUMB_CANCELLED);
    showThumb();
}

void Slider::onEnter() {
    Node::onEnter();
    if (listener_) return;
    listener_ = attachTouchListener(this, true);
    listener_->onTouchBegan = [this](Touch* t) { return touchBegan(t); };
    listener_->onTouchMoved = [this](Touch* t) { dragTo(t); };
    listener_->onTouchEnded = [this](Touch* t) {
        // The last position is applied first, so a final value change is reported before the thumb
        // is let go.
        dragTo(t);
        endDrag(EVENT_THUMB_UP);
    };
    listener_->onTouchCancelled = [this](Touch*) { endDrag(EVENT_THUMB_CANCELLED); };
}

void Slider::onExit() {
    if (dragging_) endDrag(EVENT_THUMB_CANCELLED);
    detachTouchListener(&listener_);
    Node::onExit();
}

bool Slider::touchBegan(Touch* touch) {
    // A second finger is refused while a drag is running.
    if (!enabled_ || dragging_) return false;
    // The track, widened by half a thumb at each end and as tall as the
    // thumb, so the thumb can be caught at the ends.
    const Size size = getContentSize();
    const Size thumb = thumb_ ? thumb_->getContentSize() : Size();
    const float height = std::max(size.height, thumb.height);
    // With a track of 200 by 10 and a thumb of 30 by 40, the area runs from -15 to 215 across and
    // from -15 to 25 in height.
    const Rect area(-thumb.width / 2, (size.height - height) / 2, size.width + thumb.width, height);
    if (!area.containsPoint(convertToNodeSpace(touch->getLocation()))) return false;
    dragging_ = true;
    showThumb();
    send(EVENT_THUMB_DOWN);
    // The thumb jumps to the finger at once. If a listener has just disabled the slider, dragging_
    // is false again and this does nothing.
    dragTo(touch);
    return true;
}

void Slider::dragTo(Touch* touch) {
    if (!dragging_) return;
    const float width = getContentSize().width;
    const float x = convertToNodeSpace(touch->getLocation()).x;
    const float fraction = width > 0 ? std::clamp(x / width, 0.0f, 1.0f) : 0.0f;
    // Rounds to the nearest step: on a width of 200 with maximum 10, x = 47 gives 2.35 and so 2,
    // while x = 50 gives 2.5 and so 3.
    const int value = int(std::lround(fraction * float(maximum_)));
    if (value == value_) return;
    setValue(value);
    send(EVENT_VALUE_CHANGED);
}

void Slider::endDrag(int eventType) {
    if (!dragging_) return;
    // Cleared before the event goes out, so a listener that ends the drag again, by disabling the
    // slider for example, causes no second event.
    dragging_ = false;
    showThumb();
    send(eventType);
}

void Slider::send(int eventType) {
    // A listener may remove the slider: keep it alive for the others.
    retain();
    // The copy keeps the loop valid when a listener adds another one; the new one is first called
    // for the next event.
    std::vector<EventListener> listeners = listeners_;
    for (EventListener& listener : listeners) listener(this, eventType);
    release();
}

}  // namespace engine
