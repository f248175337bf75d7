// The lobby's confirmation popup: a question over a dimmed screen with
// Cancel and OK. While it is on the stage it takes every touch that its own
// buttons do not, so nothing below it reacts. It closes itself after an
// answer.
#pragma once

#include <string>

#include "engine/LayerColor.h"

namespace engine {
class Label;
class Node;
class Ref;
class TouchListener;
}  // namespace engine
class BTPopupDelegate;

class BTPopupLayer : public engine::LayerColor {
  public:
    // Where show() puts the popup on its parent (tag and depth).
    static constexpr int kTagPopup = 9998;
    // Children, by tag (the tag is the depth too).
    static constexpr int kTagPicture = 0;
    static constexpr int kTagMessage = 1;
    static constexpr int kTagMenu = 10;
    // The buttons in the menu, and their label.
    static constexpr int kTagCancel = 0;
    static constexpr int kTagOK = 1;
    static constexpr int kTagButtonLabel = 1;

    // A popup with an empty message and no delegate; auto-released.
    static BTPopupLayer* create();
    // A new popup with the delegate, the question and the node handed back
    // with the answer, on parent at depth and tag kTagPopup. Neither the
    // delegate nor the target is kept alive by the popup.
    static BTPopupLayer* show(engine::Node* parent, BTPopupDelegate* delegate,
                              const std::string& text, engine::Node* target);
    ~BTPopupLayer() override;
    bool init() override;

    void setDelegate(BTPopupDelegate* delegate) { this->delegate = delegate; }
    void setText(const std::string& text);
    engine::Label* getMessageLabel() const;

    // Both buttons: the press, then menuExecute. One answer per popup: a
    // second press while the first is pending is dropped.
    void menuPressed(engine::Ref* sender);
    // Cancel or OK to the delegate (if any), then the popup removes itself.
    void menuExecute(engine::Ref* sender);

    void onEnter() override;
    void onExit() override;

  protected:
    BTPopupDelegate* delegate = nullptr;
    engine::Node* target = nullptr;
    engine::TouchListener* touchListener = nullptr;  // retained while on the stage
};
