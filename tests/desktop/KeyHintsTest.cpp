// The key caps follow the screen: each shows under the control its key
// presses while a tap can reach it, and the card chosen with an arrow key
// gets a frame.
#include <map>
#include <string>

#include "DesktopKeys.h"
#include "KeyHints.h"
#include "engine/Application.h"
#include "engine/Label.h"
#include "scenes/PlayTableTest.h"

namespace {

using zbtest::snapshot;

class KeyHintsTest : public zbtest::PlayTableTest {
  protected:
    // The caps shown now, by their text, with their centres.
    std::map<std::string, engine::Vec2> shown() {
        hints.update();
        std::map<std::string, engine::Vec2> caps;
        engine::Node* overlay = KeyHints::overlay();
        if (!overlay) return caps;
        for (engine::Node* cap : overlay->getChildren()) {
            if (!cap->isVisible() || cap->getChildren().empty()) continue;
            auto* label = dynamic_cast<engine::Label*>(cap->getChildren().at(0));
            const engine::Size size = cap->getContentSize();
            caps[label->getString()] =
                cap->getPosition() + engine::Vec2(size.width / 2, size.height / 2);
        }
        return caps;
    }
    // Whether the cap is just under the node, centred on it.
    static bool under(const engine::Vec2& cap, const engine::Node* node) {
        const engine::Rect box = node->getWorldBoundingBox();
        return std::abs(cap.x - (box.getMinX() + box.size.width / 2)) < 1 &&
               cap.y < box.getMinY() && cap.y > box.getMinY() - 50;
    }
    // The focus frame's bars shown now.
    int frameBars() {
        hints.update();
        int bars = 0;
        for (engine::Node* n : KeyHints::overlay()->getChildren())
            bars += n->isVisible() && n->getChildren().empty();
        return bars;
    }

    DesktopKeys keys;
    KeyHints hints{keys};
};

TEST_F(KeyHintsTest, CapsShowUnderTheControlsTheKeysPressNow) {
    using Caps = std::map<std::string, engine::Vec2>;
    const auto names = [](const Caps& caps) {
        std::string all;
        for (const auto& [text, at] : caps) all += text + " ";
        return all;
    };
    EXPECT_EQ(names(shown()), "H ");  // waiting for the game: the rules only

    offer(0);
    frame();
    Caps caps = shown();
    EXPECT_EQ(names(caps), "1 2 H ");
    auto* left = dynamic_cast<ZBCard*>(layer->getChildByTag(ZBPlayLayer::kTagChooseFirstLeft));
    EXPECT_TRUE(under(caps["1"], left->getSprite()));
    EXPECT_EQ(frameBars(), 0);
    keys.handle({"Right"});
    EXPECT_EQ(frameBars(), 4);
    chooseResult(kThem, 0, kThem);  // the opponent picked first: nothing to choose
    frame();
    EXPECT_EQ(names(shown()), "H ");
    EXPECT_EQ(frameBars(), 0);

    advance(3);
    deal(snapshot(49, 49, 1, 1, 0, kThem));
    advance(1.8);
    turn(snapshot(47, 49, 3, 1, 0, kMe), kThem, 2);
    advance(1);
    caps = shown();
    EXPECT_EQ(names(caps), "B F H ");
    EXPECT_TRUE(under(caps["B"], layer->getBetButton()));
    EXPECT_TRUE(under(caps["F"], layer->getFoldButton()));

    // On the bet panel the table's own buttons do nothing.
    keys.handle({"B"});
    frame();
    EXPECT_EQ(names(shown()), "Esc Return \u2190 \u2192 ");
    keys.handle({"Escape"});
    frame();

    // A window hides everything under it.
    keys.handle({"H"});
    frame();
    caps = shown();
    EXPECT_EQ(names(caps), "Return ");
    EXPECT_TRUE(under(caps["Return"], windows().at(0)->getButton()));
}

}  // namespace
