#include "ScreenControls.h"

#include <cstdlib>

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "scenes/ZBBetLayer.h"
#include "scenes/ZBCard.h"
#include "scenes/ZBPlayLayer.h"
#include "scenes/ZBTopLayer.h"
#include "scenes/ZBWindowLayer.h"

using engine::Node;

namespace {

// The running scene's first child of type T.
template <typename T>
T* runningLayer() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return nullptr;
    for (Node* child : scene->getChildren())
        if (auto* layer = dynamic_cast<T*>(child)) return layer;
    return nullptr;
}

// The shown, enabled item with the tag among the items of the owner's own
// menus (not those of panels or windows on it).
Node* menuItem(const Node* owner, int tag) {
    if (!owner || !owner->isVisibleInTree()) return nullptr;
    for (Node* child : owner->getChildren()) {
        auto* menu = dynamic_cast<engine::Menu*>(child);
        if (!menu || !menu->isVisible() || !menu->isEnabled()) continue;
        for (Node* node : menu->getChildren()) {
            auto* item = dynamic_cast<engine::MenuItem*>(node);
            if (item && item->getTag() == tag && item->isVisible() && item->isEnabled())
                return item;
        }
    }
    return nullptr;
}

// The picture of a choose-first card that can be picked now.
Node* pickableCard(const ZBPlayLayer* table, int tag) {
    auto* card = table ? dynamic_cast<ZBCard*>(table->getChildByTag(tag)) : nullptr;
    if (!card || !card->isVisibleInTree() || !card->isTouchable() || card->isFlipping())
        return nullptr;
    return card->getSprite();
}

// A message window drawn after the node takes every touch before it.
bool coveredByWindow(Node* node) {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    bool seen = false, covered = false;
    scene->walkInDrawOrder([&](Node* n) {
        if (n == node) {
            seen = true;
        } else if (seen && !covered) {
            auto* window = dynamic_cast<ZBWindowLayer*>(n);
            covered = window && window->isVisibleInTree();
        }
    });
    return covered;
}

}  // namespace

ZBPlayLayer* ScreenControls::table() {
    return runningLayer<ZBPlayLayer>();
}

ZBWindowLayer* ScreenControls::window() {
    Node* layer = table();
    if (!layer) layer = runningLayer<ZBTopLayer>();
    if (!layer) return nullptr;
    ZBWindowLayer* top = nullptr;
    for (Node* child : layer->getChildren()) {
        auto* w = dynamic_cast<ZBWindowLayer*>(child);
        if (w && w->isVisible()) top = w;
    }
    return top;
}

std::optional<ScreenControls::Panel> ScreenControls::panel() {
    ZBPlayLayer* playing = table();
    ZBBetLayer* bet = playing ? playing->getBetLayer() : nullptr;
    if (!bet || !bet->isVisibleInTree()) return std::nullopt;
    const int amount = std::atoi(bet->getAmountLabel()->getString().c_str());
    return Panel{amount, bet->getMinBet(), bet->getMaxBet()};
}

Node* ScreenControls::locate(Control control) {
    ZBPlayLayer* playing = table();
    ZBBetLayer* bet = playing ? playing->getBetLayer() : nullptr;
    switch (control) {
        case Control::SingleGame:
            return menuItem(runningLayer<ZBTopLayer>(), ZBTopLayer::kTagSingleGame);
        case Control::Help:
            return playing ? menuItem(playing, ZBPlayLayer::kTagHelpButton)
                           : menuItem(runningLayer<ZBTopLayer>(), ZBTopLayer::kTagHelp);
        case Control::ChooseLeft:
            return pickableCard(playing, ZBPlayLayer::kTagChooseFirstLeft);
        case Control::ChooseRight:
            return pickableCard(playing, ZBPlayLayer::kTagChooseFirstRight);
        case Control::Bet:
            return menuItem(playing, ZBPlayLayer::kTagBetButton);
        case Control::Fold:
            return menuItem(playing, ZBPlayLayer::kTagFoldButton);
        case Control::PanelOk:
            return menuItem(bet, ZBBetLayer::kTagOk);
        case Control::PanelCancel:
            return menuItem(bet, ZBBetLayer::kTagCancel);
        case Control::PanelUp:
            return menuItem(bet, ZBBetLayer::kTagStepUp);
        case Control::PanelDown:
            return menuItem(bet, ZBBetLayer::kTagStepDown);
        case Control::WindowButton:
            return window() ? menuItem(window(), ZBWindowLayer::kButtonTag) : nullptr;
    }
    return nullptr;
}

Node* ScreenControls::find(Control control) {
    Node* node = locate(control);
    if (!node || !node->isRunning() || coveredByWindow(node)) return nullptr;
    return node;
}

engine::Vec2 ScreenControls::tapPoint(const Node* node) {
    const engine::Size size = node->getContentSize();
    return node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
}

bool ScreenControls::press(Control control) {
    Node* node = find(control);
    if (!node) return false;
    engine::Director::getInstance()->getEventDispatcher().tap(tapPoint(node));
    return true;
}
