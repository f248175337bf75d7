// The sound button on the title and the table: made only where sounds are
// played, it switches them off and on, tells the platform, and shows the
// state also when something else switched it.
#include <vector>

#include "PlayTableTest.h"
#include "scenes/ZBSound.h"
#include "scenes/ZBSoundButton.h"
#include "scenes/ZBTopLayer.h"

namespace {

class SilentSink : public ZBSoundSink {
  public:
    void play(ZBSoundEffect) override {}
};

class SoundButtonTest : public zbtest::PlayTableTest {
  protected:
    void SetUp() override {
        ZBSound::setSink(withSink ? &sink : nullptr);
        ZBSound::setOnSwitch([this](bool muted) { switched.push_back(muted); });
        PlayTableTest::SetUp();
    }
    void TearDown() override {
        PlayTableTest::TearDown();
        ZBSound::setSink(nullptr);
        ZBSound::setOnSwitch(nullptr);
        ZBSound::setMuted(false);
    }
    SilentSink sink;
    bool withSink = true;
    std::vector<bool> switched;
};

}  // namespace

TEST_F(SoundButtonTest, TheButtonSwitchesTheSoundOnTheTitleAndTheTable) {
    struct Place {
        const char* name;
        std::function<ZBSoundButton*()> reach;
        engine::Vec2 at;
    };
    const Place places[] = {
        {"title",
         [this] {
             ZBTopLayer::commandStart();
             frame();
             engine::Node* title = director()->getRunningScene()->getChildren().at(0);
             return dynamic_cast<ZBSoundButton*>(title->getChildByTag(ZBTopLayer::kTagSound));
         },
         engine::Vec2(980, 1300)},
        {"table",
         [this] {
             return dynamic_cast<ZBSoundButton*>(
                 layer->getChildByTag(ZBPlayLayer::kTagSoundButton));
         },
         engine::Vec2(980, 1670)},
    };
    for (const Place& p : places) {
        SCOPED_TRACE(p.name);
        restart();
        switched.clear();
        ZBSoundButton* button = p.reach();
        ASSERT_NE(button, nullptr);
        EXPECT_FALSE(button->showsMuted());
        tap(p.at);
        advance(0.3);  // the press grows back before it acts
        EXPECT_TRUE(ZBSound::isMuted());
        frame();
        EXPECT_TRUE(button->showsMuted());
        EXPECT_EQ(switched, std::vector<bool>{true});
        // Switched by something else (a key): the button follows.
        ZBSound::switchMuted();
        frame();
        EXPECT_FALSE(button->showsMuted());
        EXPECT_EQ(switched, (std::vector<bool>{true, false}));
    }
}

TEST_F(SoundButtonTest, NoSoundsNoButton) {
    withSink = false;
    restart();
    EXPECT_EQ(ZBSoundButton::create(), nullptr);
    EXPECT_EQ(layer->getChildByTag(ZBPlayLayer::kTagSoundButton), nullptr);
}
