/*
 * Builds the question from an ordinary message window: its own button becomes Quit and moves
 * right, and a second button that removes the window goes on the left. The window carries a fixed
 * name, by which isOpen() finds it among the table's direct children.
 */
#include "QuitConfirmation.h"

#include "100VEK/VEKMenuItem.h"
#include "engine/Menu.h"
#include "scenes/ZBPlayLayer.h"
#include "scenes/ZBResource.h"
#include "scenes/ZBTableText.h"
#include "scenes/ZBWindowLayer.h"

namespace {
const char* const kName = "quitConfirmation";
const engine::Size kSize(900, 800);                  // as the end window
const engine::Vec2 kPosition(540 - 450, 960 - 400);  // centred
constexpr float kButtonOffset = 210;                 // each button's centre from the middle
constexpr int kButtonFontSize = 56;
}  // namespace

ZBWindowLayer* QuitConfirmation::open(ZBPlayLayer* table, const std::function<void()>& quit) {
    ZBWindowLayer* window = ZBWindowLayer::create();
    window->setName(kName);
    window->setContentSize(kSize);
    window->setPosition(kPosition);
    window->setTitle(ZBTableText::quitTitle());
    window->setMessage(ZBTableText::quitMessage());
    window->setButtonText(ZBTableText::quit());
    // Captures a copy, because the press comes after open() has returned and the caller's function
    // may be gone.
    window->setButtonFunc([quit] {
        if (quit) quit();
    });
    // Continue on the left, Quit on the right.
    VEKMenuItem* quitButton = window->getButton();
    // Read before the button moves, since both places are measured from it; the centres end up 420
    // apart.
    const engine::Vec2 middle = quitButton->getPosition();
    quitButton->setPosition(middle + engine::Vec2(kButtonOffset, 0));
    VEKMenuItem* stay = VEKMenuItem::createMenuItem(
        ZBTableText::keepPlaying(), kButtonFontSize, ZBResource::IMAGE(kImageButtonShort),
        [window](engine::Ref*) { window->removeFromParent(); });
    stay->setTag(kTagKeepPlaying);
    stay->setPosition(middle - engine::Vec2(kButtonOffset, 0));
    // The same parent gives both buttons the same coordinates.
    quitButton->getParent()->addChild(stay);
    table->addChild(window, ZBWindowLayer::kZOrder);
    return window;
}

bool QuitConfirmation::isOpen(const ZBPlayLayer* table) {
    if (!table) return false;
    for (engine::Node* child : table->getChildren())
        if (child->getName() == kName) return true;
    return false;
}
