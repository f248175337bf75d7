/*
 * Checks that a slider keeps its value in range and turns touches on its track into whole values.
 * The clamp cases set a maximum, a value and a second maximum, then read the result. The drag
 * cases send touches through the event dispatcher and record each event with the value the slider
 * holds at that moment, so the order of events and value changes is tested too.
 */
#include <utility>
#include <vector>

#include "support/DrawingTest.h"

using namespace engine;
using zbtest::DrawingTest;

namespace {
struct ClampCase {
    int maximum, value, laterMaximum, expected;
};

class SliderClampTest : public DrawingTest, public ::testing::WithParamInterface<ClampCase> {};

using Events = std::vector<std::pair<int, int>>;  // event type, value then
struct Step {
    char phase;  // b began, m moved, e ended
    float x;     // design x; all touches at the slider's height
};
// In scaled_track the events are bare numbers: 1 is thumb down, 0 value changed and 2 thumb up.
struct DragCase {
    const char* name;
    float scale;
    bool enabled;
    std::vector<Step> steps;
    Events expected;
};

// The slider lies centred on (300, 200); its 100-point track spans
// 250 ... 350 at scale 1 and 150 ... 450 at scale 3. Its maximum is 10.
const DragCase kDrags[] = {
    {"down_moves_and_up",
     1,
     true,
     {{'b', 280}, {'m', 400}, {'m', 420}, {'e', 420}},
     {{Slider::EVENT_THUMB_DOWN, 0},
      {Slider::EVENT_VALUE_CHANGED, 3},
      {Slider::EVENT_VALUE_CHANGED, 10},
      {Slider::EVENT_THUMB_UP, 10}}},
    {"scaled_track", 3, true, {{'b', 300}, {'e', 270}}, {{1, 0}, {0, 5}, {0, 4}, {2, 4}}},
    {"outside_is_not_taken", 1, true, {{'b', 100}, {'m', 300}, {'e', 300}}, {}},
    {"disabled_ignores_touches", 1, false, {{'b', 300}, {'e', 300}}, {}},
};

void PrintTo(const DragCase& c, std::ostream* os) {
    *os << c.name;
}

class SliderDragTest : public DrawingTest, public ::testing::WithParamInterface<DragCase> {
  protected:
    // The pictures are registered before the slider asks for them by name. The track's width of
    // 100 sets the spans the drag cases count on.
    Slider* makeSlider() {
        addPicture("track.png", Image(100, 10, Color4B(90, 90, 90, 255)));
        addPicture("progress.png", Image(100, 10, Color4B(0, 200, 0, 255)));
        addPicture("thumb.png", Image(20, 20, Color4B(255, 255, 255, 255)));
        return Slider::create("track.png", "progress.png", "thumb.png", "thumb.png");
    }
};
}  // namespace

TEST_P(SliderClampTest, KeepsTheValueInRange) {
    const ClampCase& c = GetParam();
    Slider* slider = Slider::create();
    slider->setMaximumValue(c.maximum);
    slider->setValue(c.value);
    // Lowering the maximum must pull the value along: 15 under 20 becomes 10 under 10. A maximum
    // of -5 must read back as no less than 0, with the value at 0.
    slider->setMaximumValue(c.laterMaximum);
    EXPECT_EQ(slider->getValue(), c.expected);
    EXPECT_GE(slider->getMaximumValue(), 0);
}

INSTANTIATE_TEST_SUITE_P(Values, SliderClampTest,
                         ::testing::Values(ClampCase{10, 5, 10, 5}, ClampCase{10, -3, 10, 0},
                                           ClampCase{10, 15, 10, 10}, ClampCase{20, 15, 10, 10},
                                           ClampCase{0, 1, 0, 0}, ClampCase{-5, 3, -5, 0}));

TEST_P(SliderDragTest, ReportsDragsAsWholeValues) {
    const DragCase& c = GetParam();
    Scene* scene = startScene();
    Slider* slider = makeSlider();
    slider->setMaximumValue(10);
    slider->setScale(c.scale);
    slider->setPosition(Vec2(300, 200));
    slider->setEnabled(c.enabled);
    Events events;
    // Added after the maximum is set, so the log starts with the touches.
    slider->addEventListener([&](Ref* sender, int type) {
        EXPECT_EQ(sender, slider);
        events.emplace_back(type, slider->getValue());
    });
    scene->addChild(slider);

    EventDispatcher& touches = director()->getEventDispatcher();
    for (const Step& s : c.steps) {
        if (s.phase == 'b') touches.touchBegan(1, Vec2(s.x, 200));
        if (s.phase == 'm') touches.touchMoved(1, Vec2(s.x, 200));
        if (s.phase == 'e') touches.touchEnded(1, Vec2(s.x, 200));
    }
    // At scale 1, x 280 gives (280 - 250) / 100 * 10 = 3. Then 400 is past the end and gives 10,
    // and 420 changes nothing, so no event follows. At scale 3, x 270 gives (270 - 150) / 300 * 10
    // = 4, reported before the thumb goes up.
    EXPECT_EQ(events, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Drags, SliderDragTest, ::testing::ValuesIn(kDrags),
                         [](const auto& info) { return std::string(info.param.name); });
