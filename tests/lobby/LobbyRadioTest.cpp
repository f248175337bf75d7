// The lobby on the desktop radio: this device's radio behind the Java
// bridge, and a second radio in the test as the host it looks for.
#include <poll.h>

#include <memory>

#include "DesktopBluetoothActivity.h"
#include "LobbyTestSupport.h"
#include "RadioTestSupport.h"

namespace {

namespace at = zbtest::at;

class LobbyRadioTest : public zbtest::LobbyStageTest {
  protected:
    void SetUp() override {
        LobbyStageTest::SetUp();
        activity = std::make_unique<radio::DesktopBluetoothActivity>(registry(), settingsFor("Me"));
        host = std::make_unique<radio::DesktopRadio>(settingsFor("Host"), hostEvents);
    }
    void TearDown() override {
        activity.reset();
        host.reset();
        LobbyStageTest::TearDown();
    }
    radio::RadioSettings settingsFor(const std::string& name) const {
        radio::RadioSettings settings;
        settings.discoveryPort = discovery.get();
        settings.name = name;
        return settings;
    }
    // Frames, each after both radios, until the condition holds (waiting on
    // their sockets briefly, as the desktop loop does).
    bool stepUntil(const std::function<bool()>& condition, int maxFrames = 120) {
        for (int i = 0; i < maxFrames; ++i) {
            if (condition()) return true;
            std::vector<pollfd> fds;
            activity->getRadio().collectPollDescriptors(fds);
            host->collectPollDescriptors(fds);
            ::poll(fds.data(), fds.size(), zbtest::kBriefWaitMs);
            activity->poll(zbtest::kFrame);
            host->poll(zbtest::kFrame);
            frame();
        }
        return condition();
    }

    zbtest::ReservedPort discovery;
    zbtest::RecordingListener hostEvents;
    std::unique_ptr<radio::DesktopBluetoothActivity> activity;
    std::unique_ptr<radio::DesktopRadio> host;
};

// The first screen empties the host list while the radio goes on searching:
// Guest again searches anew, so the host it knew is listed again.
TEST_F(LobbyRadioTest, SearchingAgainFindsTheHostsAgain) {
    ASSERT_NE(openLobby({}), nullptr);
    host->openHost();
    pressAt(at::kGuest);
    ASSERT_TRUE(stepUntil([&] { return hostRows() == 1; }));
    pressAt(at::kHostListClose);
    EXPECT_EQ(screen(), zbtest::kFirstScreen);
    EXPECT_EQ(hostRows(), 0u);
    pressAt(at::kGuest);
    ASSERT_TRUE(stepUntil([&] { return hostRows() == 1; }));
    EXPECT_EQ(screen(), zbtest::kGuestScreen);
}

// A full room turns the guest away; the host is listed again on its next
// announcement, and joining works once the room has space.
TEST_F(LobbyRadioTest, AHostWhoseJoinFailedIsListedAgain) {
    ASSERT_NE(openLobby({}), nullptr);
    host->openHost();
    host->block();
    pressAt(at::kGuest);
    ASSERT_TRUE(stepUntil([&] { return hostRows() == 1; }));
    pressAt(at::kHostRow0);
    ASSERT_TRUE(stepUntil([&] { return hostRows() == 0; }));
    EXPECT_EQ(screen(), zbtest::kGuestScreen);
    ASSERT_TRUE(stepUntil([&] { return hostRows() == 1; }));

    host->unblock();
    pressAt(at::kHostRow0);
    ASSERT_TRUE(stepUntil([&] { return screen() == zbtest::kGuestRoom; }));
    EXPECT_TRUE(hostEvents.has("joined Me " + activity->getRadio().getMyAddress()));
}

}  // namespace
