// A modal window: a framed panel with a title, a message and one button.
// While it is on the stage it swallows every touch that its own button does
// not take, so nothing below it reacts.
#pragma once

#include <functional>
#include <string>

#include "engine/Layer.h"

namespace engine {
class Label;
class NineSliceSprite;
class Touch;
class TouchListener;
}  // namespace engine
class VEKMenuItem;

class ZBWindowLayer : public engine::Layer {
  public:
    static constexpr int kButtonTag = 0;
    // The z-order at which a screen adds a window: above everything else on
    // it (cards, coins, markers, the bet panel), so that nothing covers the
    // window or takes a tap meant for its button.
    static constexpr int kZOrder = 1000;

    // A window covering the design area; auto-released, null on failure.
    static ZBWindowLayer* create();
    // The rules window: the whole screen at (0, 0), the six rules as its
    // message, and a button that closes it.
    static ZBWindowLayer* createRulesWindow(const std::string& title,
                                            const std::string& buttonText);
    // The same kind of whole-screen window with any message.
    static ZBWindowLayer* createPageWindow(const std::string& title, const std::string& message,
                                           const std::string& buttonText);
    ~ZBWindowLayer() override;
    bool init() override;

    // Resizes the window and lays it out again. A window is placed by its
    // lower left corner.
    void setContentSize(const engine::Size& size) override;
    void setTitle(const std::string& text);
    void setMessage(const std::string& text);
    // The title's font size; the message keeps its own.
    void setFontSize(float size);
    void setButtonText(const std::string& text);
    // What the button does. The window does not close itself: removing it is
    // the action's business.
    void setButtonFunc(const std::function<void()>& fn) { buttonFunc = fn; }

    void menuPressed(engine::Ref* sender);
    // Takes every touch and does nothing with it.
    bool onTouchBegan(engine::Touch* touch);

    void onEnter() override;
    void onExit() override;

    engine::Label* getTitleLabel() const { return titleLabel; }
    engine::Label* getMessageLabel() const { return messageLabel; }
    VEKMenuItem* getButton() const { return button; }
    engine::NineSliceSprite* getFrame() const { return frame; }

  private:
    void layout();

    engine::NineSliceSprite* frame = nullptr;  // children of the window
    engine::Label* titleLabel = nullptr;
    engine::Label* messageLabel = nullptr;
    VEKMenuItem* button = nullptr;
    std::function<void()> buttonFunc;
    engine::TouchListener* touchListener = nullptr;  // retained while on the stage
};
