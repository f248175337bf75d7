/*
 * Puts a picture button into a menu and checks its layout, its scaling under a finger and its
 * callback. A press grows it to 1.2 over 0.1 s, and dragging off shrinks it over the same time. A
 * release on the item restores the size at once and calls back; a disabled item does none of this.
 * The fixture counts the calls and keeps the last sender.
 */
#include "100VEK/VEKMenuItem.h"
#include "SceneTest.h"

namespace {

class MenuItemTest : public zbtest::SceneTest {
  protected:
    // A "button_short.png" (320 x 140) button at (540, 960) on the stage.
    VEKMenuItem* button(const std::string& text = "OK") {
        VEKMenuItem* item =
            VEKMenuItem::createMenuItem(text, 64, "button_short.png", [this](engine::Ref* sender) {
                ++calls;
                // The parameter hides the member of the same name, so this-> is needed to store
                // it.
                this->sender = sender;
            });
        item->setPosition(540, 960);
        onStage(engine::Menu::create({item}));
        return item;
    }
    int calls = 0;
    engine::Ref* sender = nullptr;
};

TEST_F(MenuItemTest, PictureSizedWithTheTextCentredInFront) {
    VEKMenuItem* item = button("Bet");
    EXPECT_EQ(item->getContentSize(), engine::Size(320, 140));
    ASSERT_NE(item->getLabel(), nullptr);
    EXPECT_EQ(item->getLabel()->getString(), "Bet");
    // Half of 320 x 140, in the item's own coordinates.
    EXPECT_EQ(item->getLabel()->getPosition(), engine::Vec2(160, 70));
    EXPECT_EQ(item->getLabel()->getFontSize(), 64);
    EXPECT_EQ(item->getLabel()->getTextColor(), engine::Color4B(87, 65, 57, 255));
    EXPECT_EQ(item->getLabel()->getLocalZOrder(), 1);
    item->setText("Fold");
    EXPECT_EQ(item->getLabel()->getString(), "Fold");
    EXPECT_EQ(item->getContentSize(), engine::Size(320, 140));

    VEKMenuItem* triangle = VEKMenuItem::createMenuItem("", 64, "triangle.png", nullptr);
    EXPECT_EQ(triangle->getContentSize(), engine::Size(96, 96));
}

TEST_F(MenuItemTest, PressGrowsDragOffShrinksReleaseActivates) {
    VEKMenuItem* item = button();
    touches().touchBegan(0, engine::Vec2(540, 960));
    advance(0.1);
    EXPECT_FLOAT_EQ(item->getScale(), 1.2f);

    touches().touchMoved(0, engine::Vec2(100, 100));  // off the item
    advance(0.05);
    // Halfway through the shrinking the item must still be larger than normal, which shows that it
    // is animated and not reset.
    EXPECT_GT(item->getScale(), 1.0f);
    advance(0.05);
    EXPECT_FLOAT_EQ(item->getScale(), 1.0f);
    touches().touchEnded(0, engine::Vec2(100, 100));
    EXPECT_EQ(calls, 0);

    touches().touchBegan(0, engine::Vec2(540, 960));
    // Releases in the middle of the growth. An action left running would go on scaling the item
    // after the reset.
    advance(0.05);
    touches().touchEnded(0, engine::Vec2(540, 960));
    EXPECT_EQ(item->getScale(), 1.0f);  // at once, not over time
    EXPECT_EQ(item->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(sender, item);
}

TEST_F(MenuItemTest, DisabledItemNeitherScalesNorCalls) {
    VEKMenuItem* item = button();
    item->setEnabled(false);
    // Directly too, as a menu that does not skip disabled items would call.
    item->selected();
    item->activate();
    tap(engine::Vec2(540, 960));
    // Twice the length of the growth, so a scaling started by mistake would show.
    advance(0.2);
    EXPECT_EQ(item->getScale(), 1.0f);
    EXPECT_EQ(calls, 0);
}

}  // namespace
