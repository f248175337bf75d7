// The lobby through the screen's controls: the desktop keys and the
// autoplay player press its buttons, rows and popup as taps would, and only
// what a tap could reach.
#include <functional>
#include <string>
#include <vector>

#include "AutoPlayer.h"
#include "DesktopKeys.h"
#include "LobbyTestSupport.h"
#include "ScreenControls.h"
#include "engine/Application.h"

namespace {

using Control = ScreenControls::Control;
using zbtest::kMe;
using zbtest::kOther;
using zbtest::kPeer;

class LobbyControlsTest : public zbtest::LobbyTest {
  protected:
    // Presses the key, then lets the press act.
    bool key(const char* name) {
        const bool handled = keys.handle(engine::KeyPress{name, false});
        frames(kPressFrames + 1);
        return handled;
    }
    // Runs the autoplay player for the seconds of game time.
    void play(AutoPlayer& player, double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            frame();
            player.step(director()->getTotalTime());
        }
    }
    DesktopKeys keys;
    bool called(const std::string& method) {
        for (const std::string& c : java.takeCalls())
            if (c.rfind(method, 0) == 0) return true;
        return false;
    }
};

TEST_F(LobbyControlsTest, KeysPressTheLobbysButtonsRowsAndPopup) {
    ZBTopLayer::commandStart();
    frame();
    EXPECT_TRUE(key("G"));  // on the title: Bluetooth Game
    ASSERT_NE(lobby(), nullptr);
    EXPECT_FALSE(key("S"));  // not on the first screen
    EXPECT_TRUE(key("G"));
    EXPECT_TRUE(called("openGuest"));
    hub()->discoverAvailableServer("First", kOther);
    hub()->discoverAvailableServer("Second", kPeer);
    EXPECT_FALSE(key("3"));
    EXPECT_TRUE(key("2"));
    EXPECT_TRUE(called("connectToServer(" + std::string(kPeer) + ")"));
    hub()->failToConnectToServer(kPeer);
    EXPECT_TRUE(key("Escape"));  // the host list's close: the first screen
    EXPECT_EQ(screen(), zbtest::kFirstScreen);

    EXPECT_TRUE(key("N"));
    EXPECT_TRUE(lobby()->getNameBox()->isEditing());
    lobby()->getNameBox()->endEditing();
    EXPECT_TRUE(key("H"));
    EXPECT_EQ(screen(), zbtest::kHostScreen);
    EXPECT_FALSE(key("K"));  // no guest yet
    hub()->connectedFromClient("Tab", kPeer);
    takeSent();
    EXPECT_TRUE(key("K"));
    ASSERT_NE(popup(), nullptr);
    EXPECT_FALSE(ScreenControls::isReachable(Control::LobbyStart));  // under the popup
    EXPECT_FALSE(key("S"));
    EXPECT_TRUE(key("Escape"));
    EXPECT_EQ(popup(), nullptr);
    EXPECT_TRUE(key("K"));
    EXPECT_TRUE(key("Return"));
    EXPECT_EQ(takeSent(), std::vector<std::string>{"15|1001| "});
    EXPECT_TRUE(key("L"));
    EXPECT_TRUE(key("Return"));
    EXPECT_TRUE(called("openClose"));
    EXPECT_EQ(screen(), zbtest::kFirstScreen);
    EXPECT_TRUE(key("Escape"));  // the lobby's close: the title
    EXPECT_EQ(lobby(), nullptr);
}

TEST_F(LobbyControlsTest, TheAutoplayHostWaitsForItsGuestThenStarts) {
    ZBTopLayer::commandStart();
    frame();
    AutoPlayer host(1, AutoPlayer::Game::BluetoothHost);
    play(host, 3);
    ASSERT_NE(lobby(), nullptr);
    EXPECT_EQ(screen(), zbtest::kHostScreen);
    play(host, 3);
    EXPECT_TRUE(java.sent.empty());  // alone in the room: no start
    hub()->connectedFromClient("Tab", kPeer);
    takeSent();
    play(host, 2);
    // Asked, and asked again while no answer comes.
    const std::vector<std::string> sent = takeSent();
    ASSERT_FALSE(sent.empty());
    for (const std::string& text : sent) EXPECT_EQ(text, "10|1002| ");
}

TEST_F(LobbyControlsTest, TheAutoplayGuestJoinsTheFirstHostFound) {
    ZBTopLayer::commandStart();
    frame();
    AutoPlayer guest(1, AutoPlayer::Game::BluetoothGuest);
    play(guest, 3);
    ASSERT_NE(lobby(), nullptr);
    EXPECT_EQ(screen(), zbtest::kGuestScreen);
    java.takeCalls();
    hub()->discoverAvailableServer("Host", kPeer);
    hub()->discoverAvailableServer("Other", kOther);
    play(guest, 1);
    EXPECT_TRUE(called("connectToServer(" + std::string(kPeer) + ")"));
    java.serverAddress = kPeer;
    hub()->connectedToServer("", "");
    hub()->recievedMessage("Host", kPeer, roomList(kPeer, kMe));
    play(guest, 2);
    EXPECT_EQ(screen(), zbtest::kGuestRoom);
    EXPECT_TRUE(java.sent.empty());
    EXPECT_TRUE(guest.isWaiting());
}

}  // namespace
