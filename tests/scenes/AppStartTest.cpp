#include <cstdlib>
#include <string>
#include <vector>

#include "SceneTest.h"
#include "app/ZBAppDelegate.h"
#include "bluetooth/VekBluetoothManager.h"
#include "lobby/BTLobbyText.h"
#include "platform/JavaActivity.h"

namespace {

class AppStartTest : public zbtest::SceneTest {
  protected:
    void TearDown() override {
        // The device language and the lobby language are static and outlive a test, so both are
        // put back here before the base fixture tears down.
        engine::Device::setLanguageOverride("");
        VekBluetoothManager::setLanguage("en");
        SceneTest::TearDown();
    }
};

TEST_F(AppStartTest, LaunchSetsUpTheEngineAndSignalsTheJavaSideButShowsNoScene) {
    std::vector<std::string> calls;
    for (const char* method : {"start", "adPlay"}) {
        registry().registerStaticMethod(zanbeck::kJavaActivityClass, method, "()V",
                                        [&calls, method](const engine::JavaArguments&) {
                                            calls.push_back(method);
                                            return engine::JavaValue{};
                                        });
    }
    // These differ from the values expected below, so the checks for 1080 x 1920 and 1/60 s pass
    // only if launching sets them itself.
    director()->setDesignResolutionSize(100, 100);
    director()->setAnimationInterval(1);
    ZBAppDelegate app;
    app.setTarget(engine::OffscreenTarget::create(54, 96));  // no window
    app.setRandomSeed(42);
    ASSERT_TRUE(app.applicationDidFinishLaunching());

    EXPECT_EQ(calls, (std::vector<std::string>{"start", "adPlay"}));
    EXPECT_EQ(director()->getWinSize(), engine::Size(1080, 1920));
    EXPECT_DOUBLE_EQ(director()->getAnimationInterval(), 1.0 / 60.0);
    // Matches the first two numbers after srand48(42) only if launching seeds with 42 and draws
    // none itself.
    const long drawn[] = {lrand48(), lrand48()};
    srand48(42);
    EXPECT_EQ(drawn[0], lrand48());
    EXPECT_EQ(drawn[1], lrand48());
    frames(3);  // the Java side has not called gameStart
    EXPECT_EQ(director()->getRunningScene(), nullptr);
    app.setTarget(nullptr);
}

TEST_F(AppStartTest, DeviceLanguageChoosesTheTextsAndTheLobbyLanguage) {
    struct Case {
        const char* device;
        int code;
        const char* single;
        int lobby;
        const char* host;  // the lobby's, and the lobby's own texts
        const char* left;
    };
    const Case cases[] = {
        {"ko_KR.UTF-8", 8, "싱글 게임", VekBluetoothManager::kLanguageKorean, "방 만들기",
         "호스트가 방을 나갔습니다"},
        {"ru", 7, "Single Game", VekBluetoothManager::kLanguageRussian, "Владелец",
         "Хост покинул комнату"},
        {"en_GB", 0, "Single Game", VekBluetoothManager::kLanguageEnglish, "Host",
         "The host has left the room"},
        {"de_DE", 1, "Single Game", VekBluetoothManager::kLanguageEnglish, "Host",
         "The host has left the room"},
    };
    for (const Case& c : cases) {
        engine::Device::setLanguageOverride(c.device);
        ZBAppDelegate app;
        app.setTarget(engine::OffscreenTarget::create(54, 96));
        ASSERT_TRUE(app.applicationDidFinishLaunching());
        EXPECT_EQ(ZBText::getLanguageType(), c.code) << c.device;
        EXPECT_EQ(ZBText::getSingleGame(), c.single) << c.device;
        EXPECT_EQ(VekBluetoothManager::getLanguage(), c.lobby) << c.device;
        // One language set once serves every table of texts.
        EXPECT_STREQ(VekBluetoothManager::getHostText(), c.host) << c.device;
        EXPECT_EQ(BTLobbyText::hostLeft(), c.left) << c.device;
        app.setTarget(nullptr);
    }
}

TEST_F(AppStartTest, WithoutAViewTheLaunchAsksThePlatformForOneNamedZanbeck) {
    ZBAppDelegate app;
    EXPECT_FALSE(app.applicationDidFinishLaunching());  // no view, and no way to make one
    std::vector<std::string> titles;
    engine::Application::setViewFactory([&titles](const std::string& title) {
        titles.push_back(title);
        return std::unique_ptr<engine::DrawingTarget>(engine::OffscreenTarget::create(54, 96));
    });
    EXPECT_TRUE(app.applicationDidFinishLaunching());
    engine::Application::setViewFactory(nullptr);
    EXPECT_EQ(titles, std::vector<std::string>{"Zanbeck"});
    EXPECT_NE(app.getTarget(), nullptr);
    app.setTarget(nullptr);
}

}  // namespace
