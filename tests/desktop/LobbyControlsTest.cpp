// The lobby through the screen's controls: the desktop keys and the
// autoplay player press its buttons, rows and popup as taps would, and only
// what a tap could reach.
#include <functional>
#include <string>
#include <vector>

#include "AutoPlayer.h"
#include "DesktopKeys.h"
#include "DesktopRadio.h"
#include "PairingWindow.h"
#include "ScreenControls.h"
#include "engine/Application.h"
#include "engine/Label.h"
#include "lobby/LobbyTestSupport.h"
#include "scenes/ZBWindowLayer.h"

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

namespace {
// The pairing window over the lobby, answered by keys and taps as a player
// would; the radio behind it knows no such request, so only the window acts.
class PairingWindowTest : public LobbyControlsTest {
  protected:
    ZBWindowLayer* shown() { return ScreenControls::window(); }
    radio::RadioSettings settings() const {
        radio::RadioSettings s;
        s.discoveryPort = 1;  // never opened: the radio stays idle
        return s;
    }
    struct NoEvents : radio::RadioListener {
        void discoverAvailableServer(const std::string&, const std::string&) override {}
        void discoverUnAvailableServer(const std::string&) override {}
        void connectedToServer(const std::string&, const std::string&) override {}
        void failToConnectToServer(const std::string&) override {}
        void connectedFromClient(const std::string&, const std::string&) override {}
        void disconnected(const std::string&, const std::string&) override {}
        void recievedMessage(const std::string&, const std::string&, const std::string&) override {}
    } none;
    radio::DesktopRadio radio{settings(), none};
    PairingWindow pairing{radio};
};
}  // namespace

TEST_F(PairingWindowTest, ShowsTheCodeAndSaysHowAnAttemptEnded) {
    ZBTopLayer::commandStart();
    frame();
    EXPECT_TRUE(key("G"));
    ASSERT_NE(lobby(), nullptr);
    pairing.askToPair(7, "Tablet", "042517");
    frame();
    ASSERT_NE(shown(), nullptr);
    EXPECT_EQ(shown()->getTitleLabel()->getString(), PairingWindow::title("Tablet"));
    EXPECT_NE(shown()->getMessageLabel()->getString().find("042517"), std::string::npos);
    EXPECT_FALSE(key("H"));      // the lobby below takes nothing
    EXPECT_TRUE(key("Return"));  // Pair: now waiting for the other side
    EXPECT_NE(shown(), nullptr);
    pairing.pairingEnded(7, radio::PairingAgent::Outcome::kRefusedThere);
    frame();
    EXPECT_EQ(shown()->getMessageLabel()->getString(),
              PairingWindow::ended(radio::PairingAgent::Outcome::kRefusedThere));
    EXPECT_TRUE(key("Return"));  // its OK
    EXPECT_EQ(shown(), nullptr);

    // Cancel by Escape closes it; a pairing that succeeds closes it too.
    pairing.askToPair(8, "Tablet", "111111");
    frame();
    EXPECT_TRUE(key("Escape"));
    EXPECT_EQ(shown(), nullptr);
    pairing.askToPair(9, "Tablet", "222222");
    frame();
    pairing.pairingEnded(9, radio::PairingAgent::Outcome::kPaired);
    frame();
    EXPECT_EQ(shown(), nullptr);
}
