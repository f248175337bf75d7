// The panel on which the player chooses how many chips to bet: a slider, two
// step buttons, the amount beside a coin, "OK" and "Cancel". The amount is
// always the smallest allowed bet plus the slider's value.
#pragma once

#include <functional>
#include <string>

#include "engine/LayerColor.h"

namespace engine {
class Label;
class Slider;
class Touch;
class TouchListener;
}  // namespace engine

class ZBBetLayer : public engine::LayerColor {
  public:
    // Button tags.
    static constexpr int kTagOk = 0;
    static constexpr int kTagCancel = 1;
    static constexpr int kTagStepUp = 2;
    static constexpr int kTagStepDown = 3;

    // An opaque white panel of 1080 x 650 points; auto-released, null on
    // failure.
    static ZBBetLayer* create();
    ~ZBBetLayer() override;
    bool init() override;

    // Stores the range and sets the slider's maximum to max - min; the
    // slider keeps its value, clamped to the new maximum.
    void setMinMax(int min, int max);
    // The amount label shows minBet + the slider's value.
    void refreshLabel();
    // The label shows minBet and the slider goes back to 0.
    void reset();
    void show() { setVisible(true); }
    void hide() { setVisible(false); }
    // Called with the amount when the player confirms with "OK".
    void setBetFunc(const std::function<void(int)>& fn) { betFunc = fn; }
    // Says in words what an amount does (a call, a raise, all in), shown
    // under the slider whenever the amount changes; none by default.
    void setAmountMeaning(const std::function<std::string(int)>& fn) { amountMeaning = fn; }

    // The slider's events: a value change refreshes the label.
    void sliderEvent(engine::Ref* sender, int eventType);
    // All four buttons, by tag.
    void menuPressed(engine::Ref* sender);
    // Takes every touch without swallowing it.
    bool onTouchBegan(engine::Touch* touch);

    void onEnter() override;
    void onExit() override;

    engine::Slider* getSlider() const { return slider; }
    engine::Label* getAmountLabel() const { return amountLabel; }
    engine::Label* getMeaningLabel() const { return meaningLabel; }
    int getMinBet() const { return minBet; }
    int getMaxBet() const { return maxBet; }

  private:
    // Both labels show amount.
    void showAmount(int amount);

    engine::Slider* slider = nullptr;  // children of the panel
    engine::Label* amountLabel = nullptr;
    engine::Label* meaningLabel = nullptr;
    int minBet = 0;
    int maxBet = 0;
    std::function<void(int)> betFunc;
    std::function<std::string(int)> amountMeaning;
    engine::TouchListener* touchListener = nullptr;  // retained while on the stage
};
