/*
 * Drives the static calls of BluetoothInterface against the activity's radio and lets a second
 * radio in the same process play the other device. Calls go down through the static methods that
 * live as long as the activity; events come back up through the shared manager, where hubEvents
 * writes them to log, while peerEvents records the other side directly. The radios move on when
 * the test steps them, so expectations on events wait in stepUntil.
 */
#include "BluetoothTestSupport.h"
#include "DesktopBluetoothActivity.h"
#include "RadioTestSupport.h"
#include "bluetooth/BluetoothCode.h"
#include "bluetooth/BluetoothInterface.h"

using zbtest::RadioTest;
using zbtest::RecordingListener;
using zbtest::RecordingObserver;

class DesktopBluetoothActivityTest : public RadioTest {
  protected:
    void SetUp() override {
        RadioTest::SetUp();
        // The manager is shared by the whole process, so clients of an earlier test could still be
        // in its array.
        VekBluetoothManager::sharedBluetoothManager()->getClientArray().clear();
        activity = std::make_unique<radio::DesktopBluetoothActivity>(zbtest::javaRegistry(),
                                                                     settingsFor("Desk"));
        peer = std::make_unique<radio::DesktopRadio>(settingsFor("Peer"), peerEvents);
        // Plain pointers for the stepping helpers; activity and peer keep the ownership.
        radios = {&activity->getRadio(), peer.get()};
        VekBluetoothManager::sharedBluetoothManager()->registBTObserver(&hubEvents);
    }
    void TearDown() override {
        // The manager outlives the fixture, so hubEvents has to be taken off before it is
        // destroyed. The reset below does nothing if the test has already dropped the activity.
        VekBluetoothManager::sharedBluetoothManager()->unregistBTObserver(&hubEvents);
        activity.reset();
        RadioTest::TearDown();
    }

    // Declared ahead of hubEvents, which is built from it. Likewise peerEvents stands before peer,
    // so that the radio is destroyed before its listener.
    std::vector<std::string> log;
    RecordingObserver hubEvents{log, "hub"};
    RecordingListener peerEvents;
    std::unique_ptr<radio::DesktopBluetoothActivity> activity;
    std::unique_ptr<radio::DesktopRadio> peer;
};

TEST_F(DesktopBluetoothActivityTest, TheBridgeDrivesTheRadioAndItsEventsReachTheHub) {
    const std::string me = BluetoothInterface::getMyAddress();
    EXPECT_EQ(me, activity->getRadio().getMyAddress());
    EXPECT_EQ(BluetoothInterface::getBluetoothName(), "Desk");
    // The bar also separates the fields of message codes such as 13|1002|, yet it has to survive
    // in a name, here and in what the peer finds.
    BluetoothInterface::setBluetoothName("Desk|top");
    EXPECT_EQ(BluetoothInterface::getBluetoothName(), "Desk|top");
    EXPECT_EQ(BluetoothInterface::getBTState(), BluetoothInterface::kStateNone);

    BluetoothInterface::openHost();
    EXPECT_EQ(BluetoothInterface::getBTState(), BluetoothInterface::kStateHost);
    peer->openGuest();
    ASSERT_TRUE(stepUntil([&] { return peerEvents.has("found Desk|top " + me); }));
    peer->connectToServer(me);
    const std::string peerAddress = peer->getMyAddress();
    ASSERT_TRUE(stepUntil([&] { return !log.empty(); }));
    // Comparing the whole log also shows that opening the host told the hub nothing before the
    // join.
    EXPECT_EQ(log, std::vector<std::string>{"hub: joined Peer " + peerAddress});

    const std::string code =
        BluetoothCode::makeCode(kTagBluetoothCommandTypeRequest, kTagBluetoothCodeReady, " ");
    BluetoothInterface::sendToOneBTMessage(code, peerAddress);
    ASSERT_TRUE(stepUntil([&] { return peerEvents.has("message Desk|top " + me + " " + code); }));
    peer->sendToAllBTMessage("13|1002| ");
    ASSERT_TRUE(stepUntil([&] { return log.size() == 2; }));
    EXPECT_EQ(log.back(), "hub: message Peer " + peerAddress + " 13|1002| ");

    BluetoothInterface::block();  // the guest already in stays
    peer->openClose();
    ASSERT_TRUE(stepUntil([&] { return log.size() == 3; }));
    EXPECT_EQ(log.back(), "hub: disconnected Peer " + peerAddress);

    BluetoothInterface::openGuest();
    EXPECT_EQ(BluetoothInterface::getBTState(), BluetoothInterface::kStateGuest);
    EXPECT_EQ(BluetoothInterface::getServerAddress(), "");
    BluetoothInterface::openClose();
    EXPECT_EQ(BluetoothInterface::getBTState(), BluetoothInterface::kStateNone);

    activity.reset();  // the methods go with it
    // Without the static methods the bridge answers with an empty string, as the getter below
    // shows.
    EXPECT_FALSE(
        zbtest::javaRegistry().hasStaticMethod(zanbeck::kJavaActivityClass, "openHost", "()V"));
    EXPECT_EQ(BluetoothInterface::getMyAddress(), "");
}
