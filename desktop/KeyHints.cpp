#include "KeyHints.h"

#include <algorithm>
#include <climits>

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/LayerColor.h"
#include "engine/Scene.h"
#include "scenes/ZBConstant.h"

using engine::Node;
using engine::Vec2;

namespace {
constexpr int kOverlayTag = 0x4b48;   // on the running scene
constexpr int kOverlayZ = INT_MAX;    // over windows too
constexpr int kFocusTagFirst = 1000;  // the four sides of the focus frame; hints count from 0
constexpr float kFontSize = 32;
constexpr float kPadX = 10, kPadY = 4;  // around the key's name, design points
constexpr float kGapBelow = 8;          // between a picture and the cap under it
constexpr float kFocusMargin = 10;      // between a card and its frame
constexpr float kFocusThickness = 8;
const engine::Color4B kCapColor(87, 65, 57, 215);  // the table's text colour
const engine::Color4B kCapText(255, 250, 238, 255);
const engine::Color4B kFocusColor(214, 170, 74, 255);  // the rail's gold

// A key cap: the name on a small dark plate (placed by its lower left).
engine::LayerColor* createCap(const std::string& text) {
    engine::Label* name = engine::Label::create(text, ZBConstant::getFont(), kFontSize);
    name->setTextColor(kCapText);
    const engine::Size size = name->getContentSize();
    engine::LayerColor* cap =
        engine::LayerColor::create(kCapColor, size.width + 2 * kPadX, size.height + 2 * kPadY);
    name->setPosition(cap->getContentSize().width / 2, cap->getContentSize().height / 2);
    cap->addChild(name);
    return cap;
}

// Where a cap's lower left goes: centred under the control, clear of its
// text and picture.
Vec2 capPlace(Node* control, const engine::Size& cap) {
    const engine::Rect box = control->getWorldBoundingBox();
    return Vec2(box.getMinX() + (box.size.width - cap.width) / 2,
                box.getMinY() - kGapBelow - cap.height);
}

}  // namespace

KeyHints::KeyHints(const DesktopKeys& keysTable) : keys(keysTable) {
    for (const DesktopKeys::Binding& b : keys.bindings()) {
        if (!b.hint) continue;
        for (ScreenControls::Control control : b.hintOn) {
            const bool named = std::any_of(hints.begin(), hints.end(),
                                           [&](const Hint& h) { return h.control == control; });
            if (!named) hints.push_back({control, b.hint});
        }
    }
}

Node* KeyHints::overlay() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    return scene ? scene->getChildByTag(kOverlayTag) : nullptr;
}

void KeyHints::update() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return;
    Node* layer = overlay();
    if (!layer) {
        layer = Node::create();
        scene->addChild(layer, kOverlayZ, kOverlayTag);
    }
    std::vector<Node*> capped;  // one cap a node: the first hint naming it
    for (size_t i = 0; i < hints.size(); ++i) {
        const int tag = static_cast<int>(i);
        Node* cap = layer->getChildByTag(tag);
        if (!cap) {
            cap = createCap(hints[i].text);
            layer->addChild(cap, 0, tag);
        }
        Node* control = ScreenControls::isReachable(hints[i].control)
                            ? ScreenControls::locate(hints[i].control)
                            : nullptr;
        if (std::find(capped.begin(), capped.end(), control) != capped.end()) control = nullptr;
        if (control) capped.push_back(control);
        cap->setVisible(control != nullptr);
        if (control) cap->setPosition(capPlace(control, cap->getContentSize()));
    }

    // The frame of the chosen card: four bars around its picture.
    const std::optional<ScreenControls::Control> focused = keys.getFocusedCard();
    Node* card = focused ? ScreenControls::locate(*focused) : nullptr;
    const engine::Rect box = card ? card->getWorldBoundingBox() : engine::Rect();
    const float m = kFocusMargin, t = kFocusThickness;
    const engine::Rect sides[4] = {
        {box.getMinX() - m - t, box.getMinY() - m - t, box.size.width + 2 * (m + t), t},
        {box.getMinX() - m - t, box.getMaxY() + m, box.size.width + 2 * (m + t), t},
        {box.getMinX() - m - t, box.getMinY() - m, t, box.size.height + 2 * m},
        {box.getMaxX() + m, box.getMinY() - m, t, box.size.height + 2 * m},
    };
    for (int i = 0; i < 4; ++i) {
        Node* bar = layer->getChildByTag(kFocusTagFirst + i);
        if (!bar) {
            bar = engine::LayerColor::create(kFocusColor);
            layer->addChild(bar, 0, kFocusTagFirst + i);
        }
        bar->setVisible(card != nullptr);
        bar->setPosition(sides[i].origin);
        bar->setContentSize(sides[i].size);
    }
}
