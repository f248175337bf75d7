// The lobby's protocol without its screens: the model hears the hub's events,
// acts on the recording Java side and tells its observer what changed.
#include <algorithm>

#include "BluetoothTestSupport.h"
#include "bluetooth/BTLobbyModel.h"
#include "bluetooth/BTLobbyObserver.h"

namespace {

using zbtest::BluetoothTest;
using zbtest::kMe;
using zbtest::kOther;
using zbtest::kPeer;

// Writes down, at each call, what the model shows then: the observer is
// told after the change.
class LobbyLog : public BTLobbyObserver {
  public:
    explicit LobbyLog(const BTLobbyModel& model) : model(model) {}
    void onLobbyScreenChanged() override { lines.push_back("screen " + name(model.getScreen())); }
    void onLobbyRoomChanged() override { lines.push_back("room " + std::to_string(room().size())); }
    void onLobbyServersChanged() override {
        lines.push_back("hosts " + std::to_string(model.getServers().getServers().size()));
    }
    void onLobbyNoticeChanged() override {
        lines.push_back("notice " + std::to_string(model.getNotice()) + " " +
                        model.getNoticeName());
    }
    std::vector<std::string> take() {
        std::vector<std::string> taken;
        taken.swap(lines);
        return taken;
    }
    static std::string name(kTagLobbyScreen screen) {
        const char* names[] = {"first", "host", "guest", "joining", "room"};
        return names[screen];
    }
    static engine::RefVector<BTClientInfo>& room() {
        return VekBluetoothManager::sharedBluetoothManager()->getClientArray();
    }

  private:
    const BTLobbyModel& model;
    std::vector<std::string> lines;
};

class BTLobbyModelTest : public BluetoothTest {
  protected:
    void SetUp() override {
        BluetoothTest::SetUp();
        model.setObserver(&changes);
        model.setStartCallback([this] { ++starts; });
        hub()->registBTObserver(&model);
    }
    void TearDown() override {
        hub()->unregistBTObserver(&model);
        BluetoothTest::TearDown();
    }
    std::vector<std::string> takeSent() {
        std::vector<std::string> taken;
        taken.swap(java.sent);
        return taken;
    }
    bool called(const std::string& method) {
        const std::vector<std::string> calls = java.takeCalls();
        return std::any_of(calls.begin(), calls.end(),
                           [&](const std::string& c) { return c.rfind(method, 0) == 0; });
    }
    // "name address" of every member, in order.
    std::vector<std::string> room() {
        std::vector<std::string> members;
        for (const BTClientInfo* m : hub()->getClientArray())
            members.push_back(m->getClientName()->getString() + " " +
                              m->getClientAddress()->getString());
        return members;
    }
    void hostWithGuest() {
        model.host();
        hub()->connectedFromClient("Tab", kPeer);
        java.takeCalls();
        takeSent();
        changes.take();
    }
    void guestInRoom() {
        model.guest();
        hub()->discoverAvailableServer("Host", kPeer);
        model.join(kPeer);
        java.serverAddress = kPeer;
        hub()->connectedToServer("", "");
        hub()->recievedMessage(
            "Host", kPeer,
            "10|1000|Host|" + std::string(kPeer) + "|0|1.2|Phone|" + kMe + "|1|1.0|");
        java.takeCalls();
        takeSent();
        changes.take();
    }

    BTLobbyModel model;
    LobbyLog changes{model};
    int starts = 0;
};

// Where a visit goes, step by step, and what the observer hears of it.
TEST_F(BTLobbyModelTest, EachStepChoosesItsScreen) {
    model.host();
    EXPECT_TRUE(called("openHost"));
    EXPECT_EQ(model.getScreen(), kLobbyScreenHost);
    EXPECT_EQ(room(), std::vector<std::string>{"Phone " + std::string(kMe)});
    EXPECT_FALSE(model.isStartAvailable());
    hub()->connectedFromClient("Tab", kPeer);
    EXPECT_TRUE(model.isStartAvailable());
    EXPECT_EQ(changes.take(), (std::vector<std::string>{"notice 0 ", "screen host", "room 1",
                                                        "notice 0 ", "room 2"}));

    model.showFirstScreen();
    EXPECT_TRUE(room().empty());
    EXPECT_FALSE(called("unblock"));  // an emptied room admits nobody
    model.guest();
    EXPECT_TRUE(called("openGuest"));
    hub()->discoverAvailableServer("Host", kPeer);
    hub()->discoverAvailableServer("Host", kPeer);  // known: nothing changes
    hub()->discoverAvailableServer("Other", kOther);
    changes.take();
    model.join(kPeer);
    EXPECT_EQ(model.getScreen(), kLobbyScreenJoining);
    EXPECT_TRUE(called("connectToServer(" + std::string(kPeer) + ")"));
    hub()->failToConnectToServer(kPeer);
    EXPECT_EQ(changes.take(),
              (std::vector<std::string>{"screen joining", "hosts 1", "screen guest"}));
    model.join(kOther);
    java.serverAddress = kOther;
    hub()->connectedToServer("", "");
    EXPECT_EQ(model.getScreen(), kLobbyScreenRoom);
}

// A Java side may report a failed connection before connectToServer
// returns: the hosts show again all the same.
TEST_F(BTLobbyModelTest, AJoinThatFailsAtOnceShowsTheHostsAgain) {
    model.guest();
    hub()->discoverAvailableServer("Host", kPeer);
    hub()->discoverAvailableServer("Other", kOther);
    zbtest::javaRegistry().registerStaticMethod(zanbeck::kJavaActivityClass, "connectToServer",
                                                "(Ljava/lang/String;)V",
                                                [this](const engine::JavaArguments& args) {
                                                    hub()->failToConnectToServer(args.at(0));
                                                    return engine::JavaValue{};
                                                });
    model.join(kPeer);
    EXPECT_EQ(model.getScreen(), kLobbyScreenGuest);
    ASSERT_EQ(model.getServers().getServers().size(), 1u);
    EXPECT_EQ(model.getServers().getServers().at(0)->getServerAddress()->getString(), kOther);
}

TEST_F(BTLobbyModelTest, EnteringChoosesTheScreenFromTheBluetoothStateAndTheRoom) {
    struct Case {
        const char* what;
        int javaState;
        bool room;           // the hub still holds a room of the host and this guest
        const char* server;  // the host's address as the Java side reports it
        kTagLobbyScreen screen;
        bool closes;
        kTagLobbyNotice notice;
    };
    const Case cases[] = {
        {"idle", 0, false, "", kLobbyScreenFirst, false, kLobbyNoticeNone},
        {"idle with a stale room", 0, true, "", kLobbyScreenFirst, false, kLobbyNoticeNone},
        {"hosting", 1, false, "", kLobbyScreenHost, false, kLobbyNoticeNone},
        {"searching", 2, false, "", kLobbyScreenFirst, false, kLobbyNoticeNone},
        {"guest in a room", 2, true, kPeer, kLobbyScreenRoom, false, kLobbyNoticeNone},
        {"guest whose host went", 2, true, "", kLobbyScreenFirst, true, kLobbyNoticeHostLeft},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        zbtest::setUpBluetoothBeforeEntering(java, c.javaState, c.room, c.server);
        BTLobbyModel entering;
        entering.enter();
        EXPECT_EQ(entering.getScreen(), c.screen);
        EXPECT_EQ(called("openClose"), c.closes);
        EXPECT_EQ(entering.getNotice(), c.notice);
        // A guest's room survives the visit; the first screen empties it.
        EXPECT_EQ(hub()->getClientArray().size(), c.screen == kLobbyScreenRoom   ? 2u
                                                  : c.screen == kLobbyScreenHost ? 1u
                                                                                 : 0u);
    }
}

TEST_F(BTLobbyModelTest, TheStartExchangeStartsEachSideOnce) {
    hostWithGuest();
    model.requestStart();
    EXPECT_EQ(takeSent(), std::vector<std::string>{"10|1002| "});
    hub()->recievedMessage("Stranger", kOther, "13|1002| ");  // not the room's guest
    EXPECT_TRUE(java.sent.empty());
    hub()->recievedMessage("Tab", kPeer, "13|1002| ");
    hub()->recievedMessage("Tab", kPeer, "13|1002| ");
    EXPECT_EQ(takeSent(), std::vector<std::string>{"14|1003| "});
    EXPECT_TRUE(called("block"));
    EXPECT_EQ(starts, 1);
    EXPECT_TRUE(model.hasStarted());
    model.requestStart();  // started: asks nothing
    EXPECT_TRUE(java.sent.empty());

    hub()->unregistBTObserver(&model);
    BTLobbyModel guest;
    int guestStarts = 0;
    guest.setStartCallback([&] { ++guestStarts; });
    hub()->registBTObserver(&guest);
    hub()->getClientArray().clear();
    java.javaState = 2;
    hub()->recievedMessage("Host", kPeer, "10|1002| ");  // not in a room: no answer
    hub()->recievedMessage("Host", kPeer, "14|1003| ");
    EXPECT_TRUE(java.sent.empty());
    EXPECT_EQ(guestStarts, 0);
    hub()->recievedMessage(
        "Host", kPeer, "10|1000|Host|" + std::string(kPeer) + "|0|1.2|Phone|" + kMe + "|1|1.0|");
    hub()->recievedMessage("Host", kPeer, "10|1002| ");
    EXPECT_EQ(takeSent(), std::vector<std::string>{"13|1002| "});
    hub()->recievedMessage("Host", kPeer, "14|1003| ");
    hub()->recievedMessage("Host", kPeer, "14|1003| ");
    hub()->recievedMessage("Host", kPeer, "10|1002| ");  // started: no answer
    EXPECT_EQ(guestStarts, 1);
    EXPECT_TRUE(java.sent.empty());
    hub()->unregistBTObserver(&guest);
}

TEST_F(BTLobbyModelTest, WithoutACallbackTheExchangeIsAnsweredButNothingStarts) {
    model.setStartCallback({});
    hostWithGuest();
    model.requestStart();
    EXPECT_TRUE(java.sent.empty());
    hub()->recievedMessage("Tab", kPeer, "13|1002| ");
    EXPECT_EQ(takeSent(), std::vector<std::string>{"14|1003| "});
    EXPECT_FALSE(model.hasStarted());
}

// Whoever leaves, the line says so; the hub has let the guest go by the time
// the model hears, so the name is the one it remembered.
TEST_F(BTLobbyModelTest, TheNoticeSaysWhoLeft) {
    hostWithGuest();
    hub()->disconnected("Someone", kOther);  // not the room's guest: no line
    EXPECT_EQ(model.getNotice(), kLobbyNoticeNone);
    takeSent();
    hub()->disconnected("Tab", kPeer);
    EXPECT_EQ(model.getNotice(), kLobbyNoticeGuestLeft);
    EXPECT_EQ(model.getNoticeName(), "Tab");
    EXPECT_EQ(model.getScreen(), kLobbyScreenHost);
    EXPECT_FALSE(model.isStartAvailable());
    EXPECT_EQ(takeSent(),
              std::vector<std::string>{"10|1000|Phone|" + std::string(kMe) + "|0|1.2|"});
    hub()->connectedFromClient("Next", kOther);
    EXPECT_EQ(model.getNotice(), kLobbyNoticeNone);

    model.showFirstScreen();
    java.javaState = 0;
    guestInRoom();
    hub()->disconnected("Someone", kOther);  // the host is still there
    EXPECT_EQ(model.getScreen(), kLobbyScreenRoom);
    java.serverAddress.clear();
    hub()->disconnected("Host", kPeer);
    EXPECT_TRUE(called("openClose"));
    EXPECT_EQ(model.getScreen(), kLobbyScreenFirst);
    EXPECT_EQ(model.getNotice(), kLobbyNoticeHostLeft);
    model.guest();  // a new step clears the line
    EXPECT_EQ(model.getNotice(), kLobbyNoticeNone);

    guestInRoom();
    hub()->recievedMessage("Host", kPeer, "15|1001| ");
    EXPECT_TRUE(called("openClose"));
    EXPECT_EQ(model.getScreen(), kLobbyScreenFirst);
    EXPECT_EQ(model.getNotice(), kLobbyNoticeSentAway);
    EXPECT_TRUE(room().empty());
}

// A room row's button: who is offered it, what it does once confirmed, and
// that it acts only on a member still in the room.
TEST_F(BTLobbyModelTest, RoomRowsActByRoleAndOnlyOnMembersStillThere) {
    struct Case {
        const char* what;
        int javaState;
        const char* address;
        bool offered;
        kTagLobbyRowAction action;
        const char* sent;  // the text sent on confirming, or null
        bool closes;
    };
    const Case cases[] = {
        {"host, the guest's row", 1, kPeer, true, kLobbyRowActionSendAway, "15|1001| ", false},
        {"host, its own row", 1, kMe, true, kLobbyRowActionLeave, nullptr, true},
        {"guest, its own row", 2, kMe, true, kLobbyRowActionLeave, nullptr, true},
        {"guest, the host's row", 2, kPeer, false, kLobbyRowActionLeave, nullptr, true},
        {"idle", 0, kPeer, false, kLobbyRowActionNone, nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        hub()->getClientArray().clear();
        hub()->addClient("Host", c.javaState == 2 ? kPeer : kMe, kTagTypeServer, "1.2");
        hub()->addClient("Guest", c.javaState == 2 ? kMe : kPeer, kTagTypeClient, "1.0");
        java.javaState = c.javaState;
        takeSent();
        EXPECT_EQ(BTLobbyModel::offersRowButton(c.address), c.offered);
        EXPECT_EQ(BTLobbyModel::rowActionFor(c.address), c.action);
        java.takeCalls();
        model.confirmRowAction(kOther);  // not in the room: nothing
        model.confirmRowAction("");
        EXPECT_TRUE(java.takeCalls().empty());
        model.confirmRowAction(c.address);
        EXPECT_EQ(takeSent(),
                  c.sent ? std::vector<std::string>{c.sent} : std::vector<std::string>{});
        EXPECT_EQ(called("openClose"), c.closes);
        if (c.closes) {
            EXPECT_EQ(model.getScreen(), kLobbyScreenFirst);
            EXPECT_TRUE(room().empty());
        }
    }
}

TEST_F(BTLobbyModelTest, BlankNamesAreNotStored) {
    struct Case {
        const char* name;
        bool stored;
    };
    const Case cases[] = {
        {"", false}, {"   ", false}, {" \t\n", false}, {"Ann", true}, {" Bob ", true}};
    for (const Case& c : cases) {
        java.takeCalls();
        EXPECT_EQ(model.rename(c.name), c.stored) << "[" << c.name << "]";
        EXPECT_EQ(called("setBluetoothName(" + std::string(c.name) + ")"), c.stored)
            << "[" << c.name << "]";
    }
}

}  // namespace
