/*
 * Feeds touches straight to the event dispatcher and compares the calls that reach two menu items,
 * and a listener beneath them, with an expected log. Each case names a setup, a list of touch
 * steps and the log they must give, entries in exact order. Items, callbacks and the lower
 * listener all append to one log owned by the test. A separate test checks which picture a sprite
 * item shows while it is selected.
 */
#include <string>
#include <vector>

#include "support/EngineTest.h"

using namespace engine;
using zbtest::EngineTest;

namespace {
using Log = std::vector<std::string>;

// A menu item that logs what the menu does to it: + selected, - unselected,
// ! activated.
class LoggingItem : public MenuItem {
  public:
    // The item and its callback both keep the bare log pointer, so the log must outlive them. The
    // callback copies the name, and autorelease leaves the item to whatever retains it, here the
    // menu.
    static LoggingItem* create(const std::string& name, Log* log) {
        auto* item = new LoggingItem(name, log);
        item->init([log, name](Ref*) { log->push_back(name + " callback"); });
        item->autorelease();
        return item;
    }
    void selected() override {
        log_->push_back(name_ + "+");
        MenuItem::selected();
    }
    void unselected() override {
        log_->push_back(name_ + "-");
        MenuItem::unselected();
    }
    // The entry is written before the base call, which runs the callback, so the log reads "A!"
    // and then "A callback".
    void activate() override {
        log_->push_back(name_ + "!");
        MenuItem::activate();
    }

  private:
    LoggingItem(std::string name, Log* log) : name_(std::move(name)), log_(log) {}
    std::string name_;
    Log* log_;
};

struct Step {
    char phase;  // b began, m moved, e ended, c cancelled
    Vec2 at;
};
enum class Setup { None, DisableA, HideA };
struct Case {
    const char* name;
    Setup setup;
    std::vector<Step> steps;
    Log expected;
};

// These points serve both as item positions and as touches. A and B are 200 apart and the items
// 100 wide, so the items cannot overlap.
const Vec2 kOnA(100, 100), kOnB(300, 100), kOff(700, 700);

// A release unselects before it activates. In drag_off_and_back the touch gives A+, leaving gives
// A-, returning gives A+, and the release gives A-, A! and the callback.
const Case kCases[] = {
    {"release_on_item", Setup::None, {{'b', kOnA}, {'e', kOnA}}, {"A+", "A-", "A!", "A callback"}},
    {"drag_off_and_release", Setup::None, {{'b', kOnA}, {'m', kOff}, {'e', kOff}}, {"A+", "A-"}},
    {"drag_off_and_back",
     Setup::None,
     {{'b', kOnA}, {'m', kOff}, {'m', kOnA}, {'e', kOnA}},
     {"A+", "A-", "A+", "A-", "A!", "A callback"}},
    {"slide_onto_another_item",
     Setup::None,
     {{'b', kOnA}, {'m', kOnB}, {'e', kOnB}},
     {"A+", "A-", "B+", "B-", "B!", "B callback"}},
    {"cancelled", Setup::None, {{'b', kOnA}, {'c', kOnA}}, {"A+", "A-"}},
    {"miss_reaches_nodes_below", Setup::None, {{'b', kOff}, {'e', kOff}}, {"below", "below end"}},
    {"disabled_item_ignored", Setup::DisableA, {{'b', kOnA}, {'e', kOnA}}, {"below", "below end"}},
    {"invisible_item_ignored", Setup::HideA, {{'b', kOnA}, {'e', kOnA}}, {"below", "below end"}},
};

// GoogleTest finds this by argument lookup and prints the case name in place of the raw bytes of
// the struct.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

class MenuTest : public EngineTest, public ::testing::WithParamInterface<Case> {};
}  // namespace

TEST_P(MenuTest, RoutesTouchesToTheItemUnderThem) {
    const Case& c = GetParam();
    Scene* scene = startScene();
    Log log;
    Node* below = Node::create();
    scene->addChild(below, -1);
    TouchListener* listener = TouchListener::create();
    listener->onTouchBegan = [&](Touch*) {
        // Taking the touch is what brings its end to this listener, hence "below end" in the
        // expected logs.
        log.push_back("below");
        return true;
    };
    listener->onTouchEnded = [&](Touch*) { log.push_back("below end"); };
    director()->getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, below);

    LoggingItem* a = LoggingItem::create("A", &log);
    LoggingItem* b = LoggingItem::create("B", &log);
    for (auto [item, at] : {std::pair<MenuItem*, Vec2>{a, kOnA}, {b, kOnB}}) {
        item->setContentSize(Size(100, 100));
        item->setPosition(at);
    }
    a->setEnabled(c.setup != Setup::DisableA);
    a->setVisible(c.setup != Setup::HideA);
    scene->addChild(Menu::create({a, b}));

    EventDispatcher& touches = director()->getEventDispatcher();
    for (const Step& s : c.steps) {
        // The steps share touch id 1, so the dispatcher sees them as one finger.
        if (s.phase == 'b') touches.touchBegan(1, s.at);
        if (s.phase == 'm') touches.touchMoved(1, s.at);
        if (s.phase == 'e') touches.touchEnded(1, s.at);
        if (s.phase == 'c') touches.touchCancelled(1);
    }
    EXPECT_EQ(log, c.expected);
    // However the touch finished, no item may stay selected.
    EXPECT_FALSE(a->isSelected() || b->isSelected());
}

INSTANTIATE_TEST_SUITE_P(Paths, MenuTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

using MenuItemSpriteTest = EngineTest;

TEST_F(MenuItemSpriteTest, ShowsThePressedPictureWhileSelected) {
    Sprite* normal = Sprite::create();
    normal->setContentSize(Size(80, 40));
    Sprite* pressed = Sprite::create();
    MenuItemSprite* item = MenuItemSprite::create(normal, pressed, nullptr);
    // The item takes its size from the normal picture; the pressed one was given none.
    EXPECT_EQ(item->getContentSize(), Size(80, 40));
    EXPECT_TRUE(normal->isVisible() && !pressed->isVisible());
    item->selected();
    EXPECT_TRUE(!normal->isVisible() && pressed->isVisible());
    item->unselected();
    EXPECT_TRUE(normal->isVisible() && !pressed->isVisible());
}
