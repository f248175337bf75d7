/*
 * Drives the betting panel with taps, slider changes and direct slider events, then reads the
 * amount label and the bets its callback recorded. The slider counts from 0 to max - min, and the
 * amount is the minimum plus the slider's value. OK sends that amount and hides the panel, while
 * cancel only hides it. The fixture keeps one panel for the whole test, so range, slider position
 * and recorded bets carry over until they are reset.
 */
#include <vector>

#include "SceneTest.h"
#include "scenes/ZBBetLayer.h"

namespace {

class BetLayerTest : public zbtest::SceneTest {
  protected:
    void SetUp() override {
        SceneTest::SetUp();
        panel = onStage(ZBBetLayer::create());
        panel->setBetFunc([this](int amount) { bets.push_back(amount); });
    }
    // The buttons, at their places on the panel (which sits at the origin).
    void ok() { tap(engine::Vec2(880, 150)); }
    void cancel() { tap(engine::Vec2(200, 150)); }
    void up() { tap(engine::Vec2(1000, 400)); }
    void down() { tap(engine::Vec2(80, 400)); }
    std::string amount() const { return panel->getAmountLabel()->getString(); }

    ZBBetLayer* panel = nullptr;
    std::vector<int> bets;
};

TEST_F(BetLayerTest, Layout) {
    EXPECT_EQ(panel->getContentSize(), engine::Size(1080, 650));
    EXPECT_EQ(panel->getColor(), engine::Color3B(255, 255, 255));
    EXPECT_EQ(panel->getOpacity(), 255);
    EXPECT_EQ(panel->getSlider()->getMaximumValue(), 1000);
    EXPECT_EQ(panel->getSlider()->getPosition(), engine::Vec2(540, 400));
    EXPECT_EQ(panel->getSlider()->getScale(), 3.0f);
    EXPECT_EQ(panel->getAmountLabel()->getAnchorPoint(), engine::Vec2(0, 0.5f));
    EXPECT_EQ(panel->getAmountLabel()->getPosition(), engine::Vec2(540, 550));
}

TEST_F(BetLayerTest, StepsStayWithinTheRangeAndOkSendsTheAmount) {
    struct Case {
        int min, max;
        std::vector<char> presses;  // u up, d down
        const char* shown;
    };
    const Case cases[] = {
        {1, 5, {}, "1"},
        {1, 5, {'u', 'u'}, "3"},
        {1, 3, {'u', 'u', 'u', 'u'}, "3"},  // up at the top stays
        {4, 9, {'d'}, "4"},                 // down at the bottom stays
        {2, 6, {'u', 'u', 'd'}, "3"},
        {7, 7, {'u', 'd', 'u'}, "7"},  // no range at all
    };
    for (const Case& c : cases) {
        // The panel is reused and OK hid it in the previous case, so each case needs a new range,
        // a show and a reset to the minimum. For 2..6 the presses u, u, d then give 3, 4, 3.
        panel->setMinMax(c.min, c.max);
        panel->show();
        panel->reset();
        for (char p : c.presses) p == 'u' ? up() : down();
        EXPECT_EQ(amount(), c.shown) << c.min << ".." << c.max;
        // Drops the previous case's bet, so the comparison also proves that OK sends exactly one.
        bets.clear();
        ok();
        EXPECT_EQ(bets, std::vector<int>{std::stoi(c.shown)}) << c.min << ".." << c.max;
        EXPECT_FALSE(panel->isVisible());
    }
}

TEST_F(BetLayerTest, CancelHidesWithoutBetting) {
    panel->setMinMax(1, 10);
    panel->reset();
    up();
    cancel();
    EXPECT_FALSE(panel->isVisible());
    EXPECT_TRUE(bets.empty());
    panel->setBetFunc(nullptr);
    // Cancel hid the panel, so it has to show again before OK can be tried without a callback.
    panel->show();
    ok();  // no bet function: only hides
    EXPECT_FALSE(panel->isVisible());
}

TEST_F(BetLayerTest, NewRangeKeepsTheSliderWithinItUntilReset) {
    panel->setMinMax(0, 40);
    // 30 fits the range 0..40 but not the next one, whose slider ends at 20 - 5 = 15; the amount
    // becomes 5 + 15 = 20.
    panel->getSlider()->setValue(30);
    panel->setMinMax(5, 20);
    // The slider clamps to its new maximum of 15, so the amount never
    // leaves the range.
    EXPECT_EQ(amount(), "20");
    panel->reset();
    EXPECT_EQ(amount(), "5");
    ok();
    EXPECT_EQ(bets, std::vector<int>{5});
}

TEST_F(BetLayerTest, SliderChangesRefreshTheLabelOtherEventsDoNot) {
    panel->setMinMax(3, 13);
    panel->reset();
    // Setting the value in code leaves the label at 3. Only the value-changed event, sent by hand
    // below, brings it to 3 + 4 = 7.
    panel->getSlider()->setValue(4);
    panel->sliderEvent(panel->getSlider(), engine::Slider::EVENT_THUMB_UP);
    EXPECT_EQ(amount(), "3");
    panel->sliderEvent(panel->getSlider(), engine::Slider::EVENT_VALUE_CHANGED);
    EXPECT_EQ(amount(), "7");
    // A drag to the right end of the 250-point track (shown three times as wide).
    touches().touchBegan(0, engine::Vec2(540, 400));
    // Half the track is 125 points, drawn three times as wide, so the drag ends 375 points right
    // of the centre, where the slider is at 10 and the amount 3 + 10 = 13.
    touches().touchMoved(0, engine::Vec2(540 + 3 * 125, 400));
    touches().touchEnded(0, engine::Vec2(540 + 3 * 125, 400));
    EXPECT_EQ(amount(), "13");
}

TEST_F(BetLayerTest, TouchesOnThePanelStillReachWhatLiesBelow) {
    int below = 0;
    engine::TouchListener* under = engine::TouchListener::create();
    // The comma expression counts the touch and then returns true to claim it.
    under->onTouchBegan = [&](engine::Touch*) { return ++below, true; };
    touches().addEventListenerWithSceneGraphPriority(under, panel->getParent());
    tap(engine::Vec2(540, 600));
    EXPECT_EQ(below, 1);
}

}  // namespace
