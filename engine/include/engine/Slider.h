// A horizontal slider with an integer value from 0 to a maximum: a track
// picture, a progress picture drawn over the track up to the value, and a
// thumb with normal, pressed and disabled pictures. Dragging maps the touch
// linearly along the track to the nearest whole value. The content size is
// the track's; the anchor starts at the centre.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Node.h"

namespace engine {

class Sprite;
class Touch;
class TouchListener;

class Slider : public Node {
  public:
    enum EventType {
        EVENT_VALUE_CHANGED = 0,    // the value changed while dragging
        EVENT_THUMB_DOWN = 1,       // a touch took the slider
        EVENT_THUMB_UP = 2,         // the touch ended
        EVENT_THUMB_CANCELLED = 3,  // the touch was cancelled
    };
    using EventListener = std::function<void(Ref* sender, int eventType)>;

    static Slider* create();
    // Pictures by file name; an empty disabled name means none (the normal
    // thumb shows while disabled).
    static Slider* create(const std::string& track, const std::string& progress,
                          const std::string& thumbNormal, const std::string& thumbPressed,
                          const std::string& thumbDisabled = "");
    ~Slider() override;
    bool init() override;

    void loadBarTexture(const std::string& file);
    void loadProgressBarTexture(const std::string& file);
    void loadThumbTextures(const std::string& normal, const std::string& pressed,
                           const std::string& disabled);

    // A negative maximum counts as 0; the value is clamped to the new range.
    void setMaximumValue(int maximum);
    int getMaximumValue() const { return maximum_; }
    // Clamps to 0 ... maximum. Does not send an event.
    void setValue(int value);
    int getValue() const { return value_; }

    // Listeners are called in the order they were added.
    void addEventListener(EventListener listener);
    // A disabled slider ignores touches.
    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }

    void onEnter() override;
    void onExit() override;

  private:
    bool touchBegan(Touch* touch);
    void dragTo(Touch* touch);
    void endDrag(int eventType);
    void send(int eventType);
    void layoutParts();
    void showThumb();

    Sprite* track_ = nullptr;  // children
    Sprite* progress_ = nullptr;
    Sprite* thumb_ = nullptr;
    std::string thumbNormal_, thumbPressed_, thumbDisabled_;
    std::vector<EventListener> listeners_;
    TouchListener* listener_ = nullptr;  // retained while on the stage
    int maximum_ = 100;
    int value_ = 0;
    bool enabled_ = true;
    bool dragging_ = false;
};

}  // namespace engine
