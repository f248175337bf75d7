// The sound button on the title and the table: made only where sounds are
// played, it switches them off and on, tells the platform, and shows the
// state also when something else switched it.
#include <vector>

#include "PlayTableTest.h"
#include "scenes/ZBSound.h"
#include "scenes/ZBSoundButton.h"
#include "scenes/ZBTopLayer.h"
#include "support/SoundSink.h"

namespace {

class SoundButtonTest : public zbtest::PlayTableTest {
  protected:
    // Every table (and title) starts with the sound on.
    void SetUp() override {
        sound.setMuted(false);
        sound.setOnSwitch([this](bool muted) { switched.push_back(muted); });
        services.sound = withSink ? &sound : nullptr;
        PlayTableTest::SetUp();
    }
    zbtest::SoundSink sink;
    ZBSound sound{sink};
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
             ZBTopLayer::commandStart(services);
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
        EXPECT_TRUE(sound.isMuted());
        frame();
        EXPECT_TRUE(button->showsMuted());
        EXPECT_EQ(switched, std::vector<bool>{true});
        // Switched by something else (a key): the button follows.
        sound.switchMuted();
        frame();
        EXPECT_FALSE(button->showsMuted());
        EXPECT_EQ(switched, (std::vector<bool>{true, false}));
    }
}

TEST_F(SoundButtonTest, NoSoundsNoButton) {
    withSink = false;
    restart();
    EXPECT_EQ(ZBSoundButton::create(nullptr), nullptr);
    EXPECT_EQ(layer->getChildByTag(ZBPlayLayer::kTagSoundButton), nullptr);
}
