#include <string>
#include <vector>

#include "100VEK/VEKMenuItem.h"
#include "SceneTest.h"
#include "platform/JavaActivity.h"
#include "player/ZBAIExpert.h"
#include "player/ZBAINormal.h"
#include "player/ZBOpponentMemory.h"
#include "scenes/ZBPlayLayer.h"
#include "scenes/ZBTopLayer.h"
#include "scenes/ZBWindowLayer.h"
#include "support/LevelStore.h"

namespace {

// Centres of the buttons, used both as expected positions and as places to tap. A button that
// moves has to be moved here as well.
const engine::Vec2 kSingleGame(540, 960), kBluetoothGame(540, 660), kHelp(980, 1840),
    kMoreGames(980, 1660), kCloseHelp(540, 180);

class TopLayerTest : public zbtest::SceneTest {
  protected:
    void SetUp() override {
        SceneTest::SetUp();
        registry().registerStaticMethod(zanbeck::kJavaActivityClass, "openWeb",
                                        "(Ljava/lang/String;)V",
                                        [this](const engine::JavaArguments& args) {
                                            pages.push_back(args.at(0));
                                            return engine::JavaValue{};
                                        });
    }
    ZBTopLayer* title(const ZBServices& services = {}) {
        ZBTopLayer::commandStart(services);
        frame();
        engine::Scene* scene = director()->getRunningScene();
        EXPECT_NE(scene, nullptr);
        EXPECT_EQ(scene->getChildrenCount(), 1u);
        return scene ? dynamic_cast<ZBTopLayer*>(scene->getChildren().at(0)) : nullptr;
    }
    template <typename T>
    static std::vector<T*> childrenOf(engine::Node* node) {
        std::vector<T*> found;
        for (engine::Node* child : node->getChildren())
            if (auto* t = dynamic_cast<T*>(child)) found.push_back(t);
        return found;
    }
    static std::vector<VEKMenuItem*> items(ZBTopLayer* layer) {
        std::vector<engine::Menu*> menus = childrenOf<engine::Menu>(layer);
        return menus.size() == 1 ? childrenOf<VEKMenuItem>(menus[0]) : std::vector<VEKMenuItem*>{};
    }

    // What was passed to openWeb, in order of the calls.
    std::vector<std::string> pages;
};

TEST_F(TopLayerTest, BackgroundTitleAndFourButtons) {
    ZBTopLayer* layer = title();
    ASSERT_NE(layer, nullptr);
    std::vector<engine::Sprite*> sprites = childrenOf<engine::Sprite>(layer);
    ASSERT_EQ(sprites.size(), 1u);
    EXPECT_TRUE(shows(sprites[0], "background.jpg"));
    EXPECT_EQ(sprites[0]->getPosition(), engine::Vec2(540, 960));
    std::vector<engine::Label*> labels = childrenOf<engine::Label>(layer);
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0]->getString(), "Zanbeck");
    EXPECT_EQ(labels[0]->getFontSize(), 120);
    EXPECT_EQ(labels[0]->getTextColor(), engine::Color4B(87, 65, 57, 255));
    EXPECT_EQ(labels[0]->getPosition(), engine::Vec2(540, 1600));

    struct Item {
        int tag;
        const char* text;
        engine::Vec2 at;
        engine::Size size;  // of its picture
    };
    const Item expected[] = {{0, "Single Game", kSingleGame, {780, 180}},
                             {1, "Bluetooth Game", kBluetoothGame, {780, 180}},
                             {2, "", kHelp, {120, 120}},
                             {3, "", kMoreGames, {140, 140}}};
    std::vector<VEKMenuItem*> found = items(layer);
    // No store is set in this test, so the level and statistics buttons stay away and four remain.
    // Stopping here on another number also keeps the loop below within the vector.
    ASSERT_EQ(found.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(found[i]->getTag(), expected[i].tag);
        EXPECT_EQ(found[i]->getLabel()->getString(), expected[i].text);
        EXPECT_EQ(found[i]->getLabel()->getFontSize(), 80);
        EXPECT_EQ(found[i]->getPosition(), expected[i].at);
        EXPECT_EQ(found[i]->getContentSize(), expected[i].size);
    }
}

TEST_F(TopLayerTest, MenuTagsAndAnUnknownTag) {
    ZBTopLayer* layer = title();
    ASSERT_NE(layer, nullptr);
    engine::Scene* scene = director()->getRunningScene();
    const size_t children = layer->getChildrenCount();

    VEKMenuItem* unknown = VEKMenuItem::create(nullptr);
    // A tag past the statistics button, handed straight to menuPressed since there is no such
    // button to tap. The scene, the children and the pages must all stay as they were.
    unknown->setTag(ZBTopLayer::kTagStatistics + 1);
    layer->menuPressed(unknown);
    frame();
    EXPECT_EQ(director()->getRunningScene(), scene);
    EXPECT_EQ(layer->getChildrenCount(), children);
    EXPECT_TRUE(pages.empty());

    tap(kMoreGames);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0], "https://example.com/more");

    tap(kHelp);
    std::vector<ZBWindowLayer*> windows = childrenOf<ZBWindowLayer>(layer);
    ASSERT_EQ(windows.size(), 1u);
    EXPECT_EQ(windows[0]->getContentSize(), engine::Size(1080, 1920));
    EXPECT_EQ(windows[0]->getPosition(), engine::Vec2(0, 0));
    EXPECT_EQ(windows[0]->getTitleLabel()->getString(), "Game Rules");
    EXPECT_EQ(windows[0]->getMessageLabel()->getString(),
              ZBText::getGameRule1() + "\n\n" + ZBText::getGameRule2() + "\n\n" +
                  ZBText::getGameRule3() + "\n\n" + ZBText::getGameRule4() + "\n\n" +
                  ZBText::getGameRule5() + "\n\n" + ZBText::getGameRule6());
    EXPECT_EQ(windows[0]->getButton()->getLabel()->getString(), "Close");
    // Over the sparks of the more-games button, which it covers.
    EXPECT_GT(windows[0]->getLocalZOrder(), ZBTopLayer::kTagParticle);
    // Taken away directly, because an open window would swallow the next tap.
    windows[0]->removeFromParent();

    // A game against the computer replaces the title.
    tap(kSingleGame);
    // The new scene takes over with the next frame.
    frame();
    engine::Scene* game = director()->getRunningScene();
    EXPECT_NE(game, scene);
    EXPECT_TRUE(dynamic_cast<ZBPlayLayer*>(game->getChildren().at(0)));
}

TEST_F(TopLayerTest, HelpWindowTakesEveryTouchUntilClosed) {
    // Set before the title is started, so that all texts made from here on are Korean.
    ZBText::setLanguageType(ZBText::kLanguageKorean);
    ZBTopLayer* layer = title();
    ASSERT_NE(layer, nullptr);
    tap(kHelp);
    ASSERT_EQ(childrenOf<ZBWindowLayer>(layer).size(), 1u);
    EXPECT_EQ(childrenOf<ZBWindowLayer>(layer)[0]->getButton()->getLabel()->getString(), "닫기");
    // Counted with the window open: a second window from the taps below would raise it, and
    // closing must lower it by one.
    const size_t withWindow = layer->getChildrenCount();

    tap(kMoreGames);
    tap(kHelp);
    EXPECT_TRUE(pages.empty());
    EXPECT_EQ(layer->getChildrenCount(), withWindow);

    tap(kCloseHelp);
    frame();
    EXPECT_TRUE(childrenOf<ZBWindowLayer>(layer).empty());
    EXPECT_EQ(layer->getChildrenCount(), withWindow - 1);
    // The menu gets touches again. Exactly one page also shows that the tap made under the window
    // was dropped and not kept for later.
    tap(kMoreGames);
    EXPECT_EQ(pages.size(), 1u);
}

TEST_F(TopLayerTest, SparksOverTheMoreGamesButtonEveryThirtySeconds) {
    ZBTopLayer* layer = title();
    ASSERT_NE(layer, nullptr);
    // Looks the sparks up anew at each call. The burst removes itself when it ends, so a pointer
    // kept from before could be left dangling.
    const auto sparks = [layer] {
        return dynamic_cast<engine::ParticleSystem*>(
            layer->getChildByTag(ZBTopLayer::kTagParticle));
    };
    // The clock stands at 29.9 and then 30 seconds for the first burst, at 35 when it is gone, and
    // at 59.9 and 60 for the second. The thirty seconds thus run from burst to burst, not from the
    // end of one to the start of the next.
    advance(29.9);
    EXPECT_EQ(sparks(), nullptr);
    advance(0.1);
    ASSERT_NE(sparks(), nullptr);
    EXPECT_EQ(sparks()->getPosition(), kMoreGames);
    EXPECT_EQ(sparks()->getLocalZOrder(), 999);
    advance(5);  // the burst has ended and removed itself
    EXPECT_EQ(sparks(), nullptr);
    advance(24.9);
    EXPECT_EQ(sparks(), nullptr);
    advance(0.1);
    EXPECT_NE(sparks(), nullptr);
}

TEST_F(TopLayerTest, SingleGameIsAgainstTheLevelChosenOnTheTitle) {
    zbtest::LevelStore store;
    struct Case {
        bool withStore;
        int levelPresses;
        bool expert;
    };
    for (const Case c :
         {Case{false, 0, false}, Case{true, 0, false}, Case{true, 1, true}, Case{true, 2, false}}) {
        ZBServices services;
        services.level = c.withStore ? &store : nullptr;
        store.level = ZBComputerLevel::Level::Normal;
        ZBTopLayer* layer = title(services);
        ASSERT_NE(layer, nullptr);
        VEKMenuItem* level = nullptr;
        for (VEKMenuItem* item : items(layer))
            if (item->getTag() == ZBTopLayer::kTagLevel) level = item;
        ASSERT_EQ(level != nullptr, c.withStore) << "shown only where the choice is kept";
        for (int i = 0; i < c.levelPresses; ++i) tap(level->getPosition());
        if (level) {
            EXPECT_EQ(level->getLabel()->getString(),
                      c.expert ? "Computer: expert" : "Computer: normal");
        }
        tap(kSingleGame);
        frame();
        engine::Scene* game = director()->getRunningScene();
        ASSERT_TRUE(dynamic_cast<ZBPlayLayer*>(game->getChildren().at(0)));
        bool expert = false, normal = false;
        for (engine::Node* child : game->getChildren()) {
            expert = expert || dynamic_cast<ZBAIExpert*>(child);
            normal = normal || dynamic_cast<ZBAINormal*>(child);
        }
        EXPECT_EQ(expert, c.expert) << c.levelPresses;
        EXPECT_EQ(normal, !c.expert) << c.levelPresses;
    }
}

// The computer seated by the title learns into the memory the platform
// lent the title; without one it remembers nothing.
TEST_F(TopLayerTest, TheComputerKeepsWhatItLearnsInTheTitlesMemory) {
    struct Memory : ZBOpponentMemory {
        bool load(const std::string&, ZBOpponentModel&) override { return false; }
        void save(const std::string&, const ZBOpponentModel&) override {}
    } memory;
    for (ZBOpponentMemory* lent :
         {static_cast<ZBOpponentMemory*>(&memory), static_cast<ZBOpponentMemory*>(nullptr)}) {
        ZBServices services;
        services.opponents = lent;
        ASSERT_NE(title(services), nullptr);
        tap(kSingleGame);
        frame();
        std::vector<ZBAIBasic*> computers = childrenOf<ZBAIBasic>(director()->getRunningScene());
        ASSERT_EQ(computers.size(), 1u);
        EXPECT_EQ(computers[0]->getOpponentMemory(), lent);
    }
}

TEST_F(TopLayerTest, EveryStartShowsAFreshTitle) {
    EXPECT_EQ(director()->getRunningScene(), nullptr);
    ZBTopLayer* first = title();
    ASSERT_NE(first, nullptr);
    // Keeps the first title alive after its scene is replaced. Otherwise isRunning would read
    // freed memory, and the second title could be given the same address, which would spoil the
    // comparison.
    first->retain();
    ZBTopLayer* second = title();
    EXPECT_NE(second, first);
    EXPECT_FALSE(first->isRunning());
    first->release();
    // A new start replaces the scene; pushing it would leave two on the stack.
    EXPECT_EQ(director()->getSceneStackSize(), 1u);
}

}  // namespace
