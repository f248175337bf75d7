// Two copies of the game play a Bluetooth game on loopback, one in this test
// (the desktop radio, the lobby from the title and the built-in player) and
// one in a process of its own (`zanbeck --headless --autoplay --bluetooth`);
// the other process is killed in the middle of a match. The side left shows
// the disconnect window within 3 s, goes back to the title and, without a
// result, plays no more.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "AutoPlayer.h"
#include "DesktopBluetoothActivity.h"
#include "RadioIdentity.h"
#include "ScreenControls.h"
#include "bluetooth/BluetoothInterface.h"
#include "bluetooth/VekBluetoothManager.h"
#include "engine/Label.h"
#include "player/ZBGameController.h"
#include "radio/RadioTestSupport.h"
#include "scenes/SceneTest.h"
#include "scenes/ZBPlayLayer.h"
#include "scenes/ZBStatusLine.h"
#include "scenes/ZBTableText.h"
#include "scenes/ZBText.h"
#include "scenes/ZBTopLayer.h"
#include "scenes/ZBWindowLayer.h"

namespace {

constexpr double kDisconnectWithin = 3.0;  // seconds of game time after the kill
constexpr int kPhaseFrames = 6000;         // frames a phase may take at most

// The other copy of the game, in a process of its own with its own name
// file and state folders; killed when the test is done with it.
class OtherCopy {
  public:
    OtherCopy(const char* role, uint16_t discoveryPort) {
        char folder[] = "/tmp/zanbeck-killed-peer-XXXXXX";
        if (!::mkdtemp(folder)) return;
        folder_ = folder;
        const std::string port = std::to_string(discoveryPort);
        pid_ = ::fork();
        if (pid_ != 0) return;
        ::setenv("ZANBECK_RADIO_DISCOVERY_PORT", port.c_str(), 1);
        ::setenv("ZANBECK_RADIO_BIND", "127.0.0.1", 1);  // nothing leaves this computer
        ::setenv("ZANBECK_RADIO_NAME_FILE", (folder_ + "/name").c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", folder_.c_str(), 1);
        ::setenv("XDG_STATE_HOME", folder_.c_str(), 1);
        const int quiet = ::open("/dev/null", O_WRONLY);
        ::dup2(quiet, STDOUT_FILENO);
        ::alarm(120);  // never outlives a failed test by long
        ::execl(ZANBECK_EXECUTABLE, ZANBECK_EXECUTABLE, "--headless", "--autoplay", "--bluetooth",
                role, "--seed", "4", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ~OtherCopy() {
        kill();
        for (const char* file : {"/name", "/zanbeck"}) ::remove((folder_ + file).c_str());
        if (!folder_.empty()) ::rmdir(folder_.c_str());
    }
    bool isRunning() const { return pid_ > 0; }
    void kill() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

  private:
    std::string folder_;
    pid_t pid_ = -1;
};

class KilledPeerGameTest : public zbtest::SceneTest {
  protected:
    void SetUp() override {
        SceneTest::SetUp();
        VekBluetoothManager::sharedBluetoothManager()->getClientArray().clear();
        radio::RadioSettings settings;
        settings.discoveryPort = discovery.get();
        settings.name = "This copy";
        bluetooth = std::make_unique<radio::DesktopBluetoothActivity>(registry(), settings);
    }
    void TearDown() override {
        bluetooth.reset();
        VekBluetoothManager::sharedBluetoothManager()->getClientArray().clear();
        SceneTest::TearDown();
    }

    double now() { return director()->getTotalTime(); }
    // Frames of this copy, its player tapping, until the condition holds;
    // each waits briefly on the radio's sockets, as the desktop loop does.
    bool playUntil(AutoPlayer& player, const std::function<bool()>& condition) {
        for (int i = 0; i < kPhaseFrames; ++i) {
            if (condition()) return true;
            std::vector<pollfd> fds;
            bluetooth->getRadio().collectPollDescriptors(fds);
            ::poll(fds.data(), fds.size(), zbtest::kBriefWaitMs);
            bluetooth->poll(zbtest::kFrame);
            frame();
            player.step(now());
        }
        return condition();
    }
    // The table shows the window with the disconnect text.
    static bool showsDisconnect() {
        const ZBPlayLayer* table = ScreenControls::table();
        if (!table) return false;
        for (const engine::Node* child : table->getChildren()) {
            auto* window = dynamic_cast<const ZBWindowLayer*>(child);
            if (window && window->isVisible() &&
                window->getTitleLabel()->getString() == ZBText::getDisconnect())
                return true;
        }
        return false;
    }

    // The text of the table's label at the position, or "" for none.
    static std::string labelAt(const ZBPlayLayer* table, engine::Vec2 position) {
        for (const engine::Node* child : table->getChildren()) {
            auto* label = dynamic_cast<const engine::Label*>(child);
            if (label && label->getPosition() == position) return label->getString();
        }
        return "";
    }

    zbtest::ReservedPort discovery;
    std::unique_ptr<radio::DesktopBluetoothActivity> bluetooth;
};

}  // namespace

TEST_F(KilledPeerGameTest, TheSideLeftShowsTheDisconnectWindowAndGoesBackToTheTitle) {
    struct Case {
        AutoPlayer::Game here;
        const char* there;
    };
    for (const Case& c : {Case{AutoPlayer::Game::BluetoothHost, "guest"},
                          Case{AutoPlayer::Game::BluetoothGuest, "host"}}) {
        SCOPED_TRACE(c.there);
        engine::Director::getInstance()->reset();
        director()->runWithScene(ZBTopLayer::createScene());
        frame();
        AutoPlayer player(7, c.here);
        OtherCopy other(c.there, discovery.get());
        ASSERT_TRUE(other.isRunning());

        // In the middle of a match: the cards are dealt.
        ASSERT_TRUE(playUntil(player, [] {
            const ZBPlayLayer* table = ScreenControls::table();
            return table && table->getMyCard() &&
                   table->getController()->getGameState() == kGameStatePlaying;
        }));
        // Each seat shows its device's name: this copy's own, and the other
        // copy's default one, its computer's name and a part of its address.
        const ZBPlayLayer* table = ScreenControls::table();
        EXPECT_EQ(labelAt(table, engine::Vec2(540, 50)), "This copy");
        const std::string theirs = labelAt(table, engine::Vec2(540, 1870));
        EXPECT_EQ(theirs.rfind(radio::hostDeviceName() + "-", 0), 0u) << theirs;
        EXPECT_EQ(theirs.size(), radio::hostDeviceName().size() + 5) << theirs;
        other.kill();
        const double killedAt = now();
        ASSERT_TRUE(playUntil(player, [] { return showsDisconnect(); }));
        EXPECT_LE(now() - killedAt, kDisconnectWithin);
        // The status line under the window says the link was lost.
        EXPECT_EQ(ScreenControls::table()->getStatusLine()->getString(),
                  ZBTableText::connectionLost());

        // The player presses the window's button: a new title, no table.
        ASSERT_TRUE(playUntil(player, [] { return !ScreenControls::table(); }));
        frame();
        EXPECT_TRUE(dynamic_cast<ZBTopLayer*>(director()->getRunningScene()->getChildren().at(0)));
        // The game is over without a result: the player plays no more, and
        // the run ends.
        player.step(now());
        EXPECT_TRUE(player.isDone());
        EXPECT_FALSE(player.getResult().has_value());
        BluetoothInterface::openClose();
    }
}
