/*
 * Checks the bridge between the native code and the Java activity in both directions. Outgoing
 * calls are run against FakeJavaSide, which writes down each method with its argument and
 * signature and answers from its own fields. Incoming entry points are called directly, and a
 * RecordingObserver on the hub shows which event each one became.
 */
#include <functional>

#include "BluetoothNative.h"
#include "BluetoothTestSupport.h"
#include "bluetooth/BluetoothInterface.h"

using zbtest::BluetoothTest;
using zbtest::RecordingObserver;

using BluetoothInterfaceTest = BluetoothTest;

TEST_F(BluetoothInterfaceTest, EachOperationCallsItsJavaMethodBySignature) {
    // Each row pairs a call with the line the fake writes for it. Getters check their result
    // inside the lambda, because the table only holds calls without a return value.
    const std::pair<std::function<void()>, std::string> cases[] = {
        {BluetoothInterface::openHost, "openHost ()V"},
        {BluetoothInterface::openGuest, "openGuest ()V"},
        {BluetoothInterface::openClose, "openClose ()V"},
        {BluetoothInterface::block, "block ()V"},
        {BluetoothInterface::unblock, "unblock ()V"},
        {[] { BluetoothInterface::setBluetoothName("Tablet"); },
         "setBluetoothName(Tablet) (Ljava/lang/String;)V"},
        {[] { BluetoothInterface::connectToServer("AA:BB"); },
         "connectToServer(AA:BB) (Ljava/lang/String;)V"},
        {[] { BluetoothInterface::sendToAllBTMessage("{\"a\":1}"); },
         "sendToAllBTMessage({\"a\":1}) (Ljava/lang/String;)V"},
        // The address stays on the native side.
        {[] { BluetoothInterface::sendToOneBTMessage("hi", "AA:BB"); },
         "sendToAllBTMessage(hi) (Ljava/lang/String;)V"},
        {[] { BluetoothInterface::banish("AA:BB"); },
         "sendToAllBTMessage(15|1001| ) (Ljava/lang/String;)V"},
        {[] { EXPECT_EQ(BluetoothInterface::getMyAddress(), "00:11:22:33:44:55"); },
         "getMyAddress ()Ljava/lang/String;"},
        {[] { EXPECT_EQ(BluetoothInterface::getBluetoothName(), "Phone"); },
         "getBluetoothName ()Ljava/lang/String;"},
        {[] { EXPECT_EQ(BluetoothInterface::getServerAddress(), ""); },
         "getServerAddress ()Ljava/lang/String;"},
        {[] { BluetoothInterface::getBTState(); }, "getBTState ()I"},
    };
    for (const auto& [call, expected] : cases) {
        call();
        // takeCalls also empties the record, so each row is compared with its own calls only, and
        // a second Java call would fail it.
        EXPECT_EQ(java.takeCalls(), std::vector<std::string>{expected}) << expected;
    }
    // The font name is answered without asking Java, as the empty record below confirms.
    EXPECT_EQ(BluetoothInterface::getSystemFontNameBT(), "");
    BluetoothInterface::sendToAllBTMessage("");  // nothing to carry
    EXPECT_TRUE(java.takeCalls().empty());
}

TEST_F(BluetoothInterfaceTest, StateIsRemappedToTheNativeNumbering) {
    // The fake reports 1 after openHost and 2 after openGuest, which become 0 and 1. The other
    // values tried, -1 and 3 among them, become 2.
    const std::pair<int, int> cases[] = {{1, 0}, {2, 1}, {0, 2}, {3, 2}, {-1, 2}};
    for (auto [javaState, native] : cases) {
        java.javaState = javaState;
        EXPECT_EQ(BluetoothInterface::getBTState(), native) << javaState;
    }
}

TEST_F(BluetoothInterfaceTest, MissingJavaMethodsDoNothing) {
    // The fixture's fake has already registered its methods, so they are removed here to leave
    // every lookup without a target.
    zbtest::javaRegistry().clear();
    BluetoothInterface::openHost();
    BluetoothInterface::sendToAllBTMessage("x");
    EXPECT_EQ(BluetoothInterface::getBTState(), BluetoothInterface::kStateNone);
    EXPECT_EQ(BluetoothInterface::getMyAddress(), "");
    EXPECT_EQ(BluetoothInterface::getServerAddress(), "");
    EXPECT_EQ(BluetoothInterface::getBluetoothName(), "");
    EXPECT_TRUE(java.calls.empty());
}

TEST_F(BluetoothInterfaceTest, EntryPointsReachTheHubOperationOfTheSameMeaning) {
    RecordingObserver observer(log, "o");
    hub()->registBTObserver(&observer);
    zanbeck::discoverAvailableServer("Phone", "A1");
    zanbeck::discoverUnAvailableServer("A1");
    zanbeck::connectedToServer("x", "y");
    zanbeck::failToConnectToServer("A2");
    zanbeck::connectedFromClient("Tab", "B1");
    zanbeck::disconnected("Tab", "B1");
    zanbeck::recievedMessage("Tab", "B1", "10|1002| ");
    // Null texts reach the observer as empty strings, which leaves just the three spaces of its
    // log line.
    zanbeck::recievedMessage(nullptr, nullptr, nullptr);
    // The observer is a local while the hub is shared, so it has to be taken off before it goes
    // out of scope.
    hub()->unregistBTObserver(&observer);
    EXPECT_EQ(
        log, (std::vector<std::string>{"o: found Phone A1", "o: gone A1", "o: connected x y",
                                       "o: failed A2", "o: joined Tab B1", "o: disconnected Tab B1",
                                       "o: message Tab B1 10|1002| ", "o: message   "}));
}
