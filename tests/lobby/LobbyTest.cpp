// The lobby on its own: modes, buttons, events and the start exchange, with
// the recording Java side standing in for the radio.
#include <algorithm>

#include "LobbyTestSupport.h"
#include "bluetooth/ZBMemoryServerReceiverAdapter.h"
#include "bluetooth/ZBRemoteBluetooth.h"
#include "engine/TableViewCell.h"
#include "engine/TextInput.h"
#include "game/ZBMemoryServer.h"
#include "game/ZBRemoteCommand.h"
#include "scenes/ZBPlayLayer.h"
#include "scenes/ZBStatistics.h"

namespace {

using engine::Vec2;
using zbtest::kMe;
using zbtest::kOther;
using zbtest::kPeer;
namespace at = zbtest::at;

bool called(const std::vector<std::string>& calls, const std::string& method) {
    return std::find_if(calls.begin(), calls.end(), [&](const std::string& c) {
               return c.rfind(method, 0) == 0;
           }) != calls.end();
}

size_t count(const std::vector<std::string>& calls, const std::string& method) {
    return static_cast<size_t>(std::count_if(calls.begin(), calls.end(), [&](const std::string& c) {
        return c.rfind(method + " ", 0) == 0 || c.rfind(method + "(", 0) == 0;
    }));
}

using LobbyTest = zbtest::LobbyTest;
using zbtest::kFirstScreen;
using zbtest::kGuestRoom;
using zbtest::kGuestScreen;
using zbtest::kHostScreen;
using zbtest::kHostWithGuest;

TEST_F(LobbyTest, EnteringChoosesTheScreenFromTheBluetoothStateAndTheRoom) {
    struct Case {
        const char* what;
        int javaState;
        bool room;           // the hub still holds a room (host and this guest)
        const char* server;  // what the Java side reports as the host's address
        const char* screen;
        bool closes;  // Bluetooth is closed on entering
    };
    const Case cases[] = {
        {"idle", 0, false, "", kFirstScreen, false},
        {"hosting", 1, false, "", kHostScreen, false},
        {"searching", 2, false, "", kFirstScreen, false},
        {"guest in a room", 2, true, kPeer, kGuestRoom, false},
        {"guest whose host went", 2, true, "", kFirstScreen, true},
    };
    for (const Case& c : cases) {
        zbtest::setUpBluetoothBeforeEntering(java, c.javaState, c.room, c.server);
        ASSERT_NE(openLobby({}), nullptr) << c.what;
        EXPECT_EQ(screen(), c.screen) << c.what;
        EXPECT_EQ(called(java.takeCalls(), "openClose"), c.closes) << c.what;
        EXPECT_EQ(lobby()->getNameBox()->getText(), "Phone") << c.what;
        director()->reset();
    }
}

TEST_F(LobbyTest, HostingAgainShowsTheSameRoomWithoutASecondEntryForTheHost) {
    ASSERT_NE(openLobby({}), nullptr);
    pressAt(at::kHost);
    EXPECT_EQ(screen(), kHostScreen);
    EXPECT_EQ(room(), std::vector<std::string>{"Phone " + std::string(kMe)});
    hub()->connectedFromClient("Tab", kPeer);
    pressAt(at::kClose);  // back to the title; Bluetooth stays open
    EXPECT_FALSE(called(java.takeCalls(), "openClose"));
    EXPECT_EQ(lobby(), nullptr);

    openLobby({});
    EXPECT_EQ(screen(), kHostWithGuest);
    EXPECT_EQ(room(),
              (std::vector<std::string>{"Phone " + std::string(kMe), "Tab " + std::string(kPeer)}));
    EXPECT_EQ(lobby()->getClientList()->getTableView()->getNumberOfCells(), 2u);
}

TEST_F(LobbyTest, APressShrinksAtOnceAndActsOnlyOnceGrownBack) {
    ASSERT_NE(openLobby({}), nullptr);
    engine::MenuItem* host = lobby()->getHostMenuItem();
    java.takeCalls();
    tap(at::kHost);
    EXPECT_FLOAT_EQ(host->getScale(), 0.9f);  // before any frame
    tap(at::kHost);                           // a second press in the animation
    frames(5);
    EXPECT_LT(host->getScale(), 1.0f);
    EXPECT_FALSE(called(java.calls, "openHost"));
    frame();
    EXPECT_FLOAT_EQ(host->getScale(), 1.0f);
    EXPECT_EQ(count(java.takeCalls(), "openHost"), 1u);
    EXPECT_EQ(screen(), kHostScreen);

    // Another button pressed during a press is dropped too.
    java.javaState = 0;
    ASSERT_NE(openLobby({}), nullptr);
    tap(at::kHost);
    tap(at::kGuest);
    frames(10);
    const std::vector<std::string> calls = java.takeCalls();
    EXPECT_EQ(count(calls, "openHost"), 1u);
    EXPECT_EQ(count(calls, "openGuest"), 0u);
}

TEST_F(LobbyTest, HostSideOfTheStartExchangeEndsWithOneGameAndOneServer) {
    ASSERT_NE(openFromTitle(), nullptr);
    EXPECT_EQ(director()->getSceneStackSize(), 2u);
    pressAt(at::kHost);
    hub()->connectedFromClient("Tab", kPeer);
    EXPECT_EQ(takeSent(), std::vector<std::string>{"10|1000|Phone|" + std::string(kMe) +
                                                   "|0|1.2|Tab|" + kPeer + "|1|1.0|"});
    java.takeCalls();
    tap(at::kStart);
    tap(at::kStart);  // pressed again in its animation: one request
    frames(7);
    EXPECT_EQ(takeSent(), std::vector<std::string>{"10|1002| "});

    // The answer, twice in one frame (the Start press was repeated): one
    // confirmation, one game.
    hub()->recievedMessage("Tab", kPeer, "13|1002| ");
    hub()->recievedMessage("Tab", kPeer, "13|1002| ");
    EXPECT_EQ(takeSent(), std::vector<std::string>{"14|1003| "});
    EXPECT_TRUE(called(java.takeCalls(), "block"));
    // Until the next frame the lobby is still on stage; a Start now asks
    // nothing.
    EXPECT_TRUE(lobby()->hasStarted());
    lobby()->menuExecute(lobby()->getStartMenuItem());
    EXPECT_TRUE(java.sent.empty());

    frame();
    ASSERT_EQ(director()->getSceneStackSize(), 3u);
    engine::Scene* game = director()->getRunningScene();
    auto* table = dynamic_cast<ZBPlayLayer*>(game->getChildren().at(0));
    ASSERT_NE(table, nullptr);
    std::vector<ZBMemoryServer*> servers;
    for (engine::Node* child : game->getChildren())
        if (auto* server = dynamic_cast<ZBMemoryServer*>(child)) servers.push_back(server);
    ASSERT_EQ(servers.size(), 1u);
    auto* connection = dynamic_cast<ZBRemoteBluetooth*>(table->getRemote());
    ASSERT_NE(connection, nullptr);
    EXPECT_EQ(connection->getRole(), ZBRemoteBluetooth::kRoleHost);
    EXPECT_EQ(table->getOpponent(), ZBStatistics::kBluetooth);
    EXPECT_EQ(connection->getGuestAddress(), kPeer);
    ASSERT_NE(connection->getAdapter(), nullptr);
    EXPECT_EQ(connection->getAdapter()->getReferenceCount(), 1u);  // the connection's only
    // The host's player joined the server as its table came on stage.
    EXPECT_EQ(servers[0]->getUsers().size(), 1u);

    // The lobby left the stage and hears nothing more.
    hub()->recievedMessage("Tab", kPeer, "13|1002| ");
    EXPECT_TRUE(java.sent.empty());
}

// The game the lobby starts seats the guest once, however often it (or a
// stranger) asks: the host's player keeps its seat.
TEST_F(LobbyTest, TheGameTheLobbyStartsGivesTheGuestOneSeat) {
    ASSERT_NE(openFromTitle(), nullptr);
    pressAt(at::kHost);
    hub()->connectedFromClient("Tab", kPeer);
    pressAt(at::kStart);
    hub()->recievedMessage("Tab", kPeer, "13|1002| ");
    frame();
    engine::Scene* game = director()->getRunningScene();
    ZBMemoryServer* server = nullptr;
    for (engine::Node* child : game->getChildren())
        if (auto* s = dynamic_cast<ZBMemoryServer*>(child)) server = s;
    ASSERT_NE(server, nullptr);
    auto* connection = dynamic_cast<ZBRemoteBluetooth*>(
        dynamic_cast<ZBPlayLayer*>(game->getChildren().at(0))->getRemote());
    ASSERT_NE(connection, nullptr);

    for (const char* name : {"Tab", "Tab again"})
        hub()->recievedMessage("Tab", kPeer, ZBRemoteCommand::createCommandAddUser(name));
    hub()->recievedMessage("Stranger", kOther, ZBRemoteCommand::createCommandAddUser("Stranger"));
    ASSERT_EQ(server->getUsers().size(), 2u);
    EXPECT_EQ(server->getUsers()[0], connection);  // the host's player, seated first
    EXPECT_EQ(server->getUsers()[1], connection->getAdapter());
    EXPECT_EQ(server->getUsers()[1]->name, "Tab");
}

TEST_F(LobbyTest, GuestSideOfTheStartExchangeEndsWithOneGameAndNoServer) {
    ASSERT_NE(openFromTitle(), nullptr);
    pressAt(at::kGuest);
    EXPECT_TRUE(called(java.takeCalls(), "openGuest"));
    EXPECT_EQ(screen(), kGuestScreen);
    EXPECT_EQ(lobby()->getNameBox()->getText(), "Phone");
    hub()->discoverAvailableServer("Host", kPeer);
    hub()->discoverAvailableServer("Host", kOther);  // same name, another host
    EXPECT_EQ(hostRows(), 2u);

    tap(at::kHostRow0);
    EXPECT_FALSE(lobby()->getServerList()->isVisible());  // hidden at once
    frames(6);
    EXPECT_EQ(java.takeCalls().back(),
              "connectToServer(" + std::string(kPeer) + ") (Ljava/lang/String;)V");
    java.serverAddress = kPeer;
    hub()->connectedToServer("", "");
    EXPECT_EQ(screen(), kGuestRoom);
    hub()->recievedMessage("Host", kPeer, roomList(kPeer, kMe));
    EXPECT_EQ(room(), (std::vector<std::string>{"Host " + std::string(kPeer),
                                                "Guest " + std::string(kMe)}));

    hub()->recievedMessage("Host", kPeer, "10|1002| ");
    EXPECT_EQ(takeSent(), std::vector<std::string>{"13|1002| "});
    hub()->recievedMessage("Host", kPeer, "14|1003| ");
    hub()->recievedMessage("Host", kPeer, "14|1003| ");  // once only
    hub()->recievedMessage("Host", kPeer, "10|1002| ");  // no answer once started
    frame();
    ASSERT_EQ(director()->getSceneStackSize(), 3u);
    engine::Scene* game = director()->getRunningScene();
    ASSERT_EQ(game->getChildrenCount(), 1u);  // the table alone: no server
    auto* table = dynamic_cast<ZBPlayLayer*>(game->getChildren().at(0));
    ASSERT_NE(table, nullptr);
    auto* connection = dynamic_cast<ZBRemoteBluetooth*>(table->getRemote());
    ASSERT_NE(connection, nullptr);
    EXPECT_EQ(connection->getRole(), ZBRemoteBluetooth::kRoleGuest);
    EXPECT_EQ(table->getOpponent(), ZBStatistics::kBluetooth);
    // The guest's player asked to join over the radio.
    const std::vector<std::string> sent = takeSent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_NE(sent[0].find("\"command\""), std::string::npos);
}

TEST_F(LobbyTest, AStartWithoutACallbackCompletesTheMessagesButStartsNothing) {
    ASSERT_NE(openLobby({}), nullptr);
    hostWithGuest();
    pressAt(at::kStart);
    EXPECT_TRUE(java.sent.empty());  // no request without a callback
    hub()->recievedMessage("Tab", kPeer, "13|1002| ");
    EXPECT_EQ(takeSent(), std::vector<std::string>{"14|1003| "});
    frame();
    EXPECT_EQ(director()->getSceneStackSize(), 2u);
    EXPECT_FALSE(lobby()->hasStarted());
}

TEST_F(LobbyTest, ACallbackInNeitherStateBuildsNothing) {
    ASSERT_NE(openFromTitle(), nullptr);
    hostWithGuest();
    // The room closes between the confirmation and the callback.
    java.onSend = [&](const std::string& text) {
        if (text == "14|1003| ") java.javaState = 0;
    };
    hub()->recievedMessage("Tab", kPeer, "13|1002| ");
    frame();
    EXPECT_EQ(director()->getSceneStackSize(), 2u);
    EXPECT_NE(lobby(), nullptr);
}

// Codes are acted on only when they are exactly one of the exchange's
// messages, and only by the role the exchange gives the receiver.
TEST_F(LobbyTest, EachRoleActsOnlyOnItsOwnCodes) {
    int starts = 0;
    ASSERT_NE(openLobby([&] { ++starts; }), nullptr);
    hostWithGuest();
    const std::vector<std::string> members = room();
    const char* notForAHost[] = {"10|1002| ",          "14|1003| ",  "15|1001| ",
                                 "10|1000|X|Y|0|1.2|", "13|1002abc", " 13|1002| ",
                                 "{\"server_code\":2}"};
    for (const char* text : notForAHost) hub()->recievedMessage("Tab", kPeer, text);
    hub()->recievedMessage("Other", kOther, "13|1002| ");  // not the room's guest
    EXPECT_TRUE(java.sent.empty());
    EXPECT_EQ(starts, 0);
    EXPECT_EQ(room(), members);
    EXPECT_EQ(screen(), kHostWithGuest);
    hub()->recievedMessage("Tab", kPeer, "13|1002| ");
    EXPECT_EQ(takeSent(), std::vector<std::string>{"14|1003| "});
    EXPECT_EQ(starts, 1);

    director()->reset();
    hub()->getClientArray().clear();
    java.javaState = 0;
    ASSERT_NE(openLobby([&] { ++starts; }), nullptr);
    guestInRoom();
    for (const char* text : {"13|1002| ", "10|1003| ", "15|9| ", " 14|1003| ", "14|1003x"})
        hub()->recievedMessage("Host", kPeer, text);
    EXPECT_TRUE(java.sent.empty());
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(screen(), kGuestRoom);
}

TEST_F(LobbyTest, AFailedJoinShowsTheHostsAgainWithoutThatHost) {
    ASSERT_NE(openLobby({}), nullptr);
    pressAt(at::kGuest);
    hub()->discoverAvailableServer("Host", kPeer);
    hub()->discoverAvailableServer("Other", kOther);
    pressAt(at::kHostRow0);
    EXPECT_FALSE(lobby()->getServerList()->isVisible());
    hub()->failToConnectToServer(kPeer);
    EXPECT_EQ(screen(), kGuestScreen);
    ASSERT_EQ(hostRows(), 1u);
    EXPECT_EQ(lobby()->getServerList()->getServerArray().at(0)->getServerName()->getString(),
              "Other");
    // Reported again (the radio does so on its next announcement): listed again.
    hub()->discoverAvailableServer("Host", kPeer);
    EXPECT_EQ(hostRows(), 2u);
    hub()->discoverUnAvailableServer(kOther);
    hub()->discoverUnAvailableServer("nobody");
    EXPECT_EQ(hostRows(), 1u);

    // The close button: back to the first screen, the search goes on and
    // its hosts fill the hidden list.
    java.takeCalls();
    pressAt(at::kHostListClose);
    EXPECT_EQ(screen(), kFirstScreen);
    EXPECT_FALSE(called(java.takeCalls(), "openClose"));
    EXPECT_EQ(hostRows(), 0u);
    hub()->discoverAvailableServer("Late", kOther);
    EXPECT_EQ(hostRows(), 1u);
}

// A touched row is the host joined, even when hosts are found or lost during
// the press (the table is reloaded and its rows move).
TEST_F(LobbyTest, ATouchedHostRowIsTheHostJoined) {
    ASSERT_NE(openLobby({}), nullptr);
    pressAt(at::kGuest);
    hub()->discoverAvailableServer("First", kOther);
    hub()->discoverAvailableServer("Second", kPeer);
    java.takeCalls();
    tap(at::kHostRow1);
    frame();
    hub()->discoverUnAvailableServer(kOther);  // Second moves up a row
    hub()->discoverAvailableServer("Third", "AA:AA:AA:AA:AA:AA");
    frames(6);
    const std::vector<std::string> calls = java.takeCalls();
    EXPECT_EQ(count(calls, "connectToServer"), 1u);
    EXPECT_TRUE(called(calls, "connectToServer(" + std::string(kPeer) + ")"));
}

TEST_F(LobbyTest, AGuestThatLosesItsHostReturnsToTheFirstScreen) {
    ASSERT_NE(openLobby({}), nullptr);
    guestInRoom();
    hub()->disconnected("Someone", kOther);  // the host is still there
    EXPECT_EQ(screen(), kGuestRoom);
    EXPECT_FALSE(called(java.takeCalls(), "openClose"));
    java.serverAddress.clear();
    hub()->disconnected("Host", kPeer);
    EXPECT_TRUE(called(java.takeCalls(), "openClose"));
    EXPECT_EQ(screen(), kFirstScreen);
    EXPECT_TRUE(room().empty());

    // Sent away: the same.
    guestInRoom();
    hub()->recievedMessage("Host", kPeer, "15|1001| ");
    EXPECT_TRUE(called(java.takeCalls(), "openClose"));
    EXPECT_EQ(screen(), kFirstScreen);
}

// Whoever leaves the room, the other side reads a line about it, in each of
// the lobby's languages; a new step clears it.
TEST_F(LobbyTest, TheLobbySaysWhenTheOtherSideLeaves) {
    struct Case {
        const char* code;
        const char* hostLeft;
        const char* guestLeft;
        const char* sentAway;
    };
    const Case cases[] = {
        {"en", "The host has left the room", "Tab has left the room",
         "The host sent you out of the room"},
        {"ko", "호스트가 방을 나갔습니다", "Tab 님이 방을 나갔습니다",
         "호스트가 방에서 내보냈습니다"},
        {"ru", "Хост покинул комнату", "Игрок Tab покинул комнату", "Хост удалил вас из комнаты"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        VekBluetoothManager::setLanguage(c.code);
        ASSERT_NE(openLobby({}), nullptr);
        const auto notice = [this] { return lobby()->getNoticeLabel()->getString(); };
        EXPECT_EQ(notice(), "");
        guestInRoom();
        java.serverAddress.clear();
        hub()->disconnected("Host", kPeer);
        EXPECT_EQ(screen(), kFirstScreen);
        EXPECT_EQ(notice(), c.hostLeft);
        EXPECT_TRUE(lobby()->getNoticeLabel()->isVisible());

        guestInRoom();  // pressing Guest clears the line
        EXPECT_EQ(notice(), "");
        hub()->recievedMessage("Host", kPeer, "15|1001| ");
        EXPECT_EQ(notice(), c.sentAway);

        hostWithGuest();
        EXPECT_EQ(notice(), "");
        hub()->disconnected("Tab", kPeer);
        EXPECT_EQ(room(), std::vector<std::string>{"Phone " + std::string(kMe)});
        EXPECT_EQ(screen(), kHostScreen);  // Start waits for the next guest
        EXPECT_EQ(notice(), c.guestLeft);
        hub()->connectedFromClient("Tab", kPeer);
        EXPECT_EQ(screen(), kHostWithGuest);
        EXPECT_EQ(notice(), "");
        pressAt(at::kRoomButton0);  // close the room
        pressAt(at::kPopupOK);
        pressAt(at::kClose);
    }
    VekBluetoothManager::setLanguage("en");
}

// Start in an empty room is shown faint and takes no press.
TEST_F(LobbyTest, StartIsNotAvailableUntilAGuestHasJoined) {
    ASSERT_NE(openLobby([] {}), nullptr);
    pressAt(at::kHost);
    engine::MenuItem* start = lobby()->getStartMenuItem();
    EXPECT_TRUE(start->isVisible());
    EXPECT_FALSE(start->isEnabled());
    EXPECT_LT(start->getOpacity(), 255);
    pressAt(at::kStart);
    EXPECT_TRUE(java.sent.empty());
    hub()->connectedFromClient("Tab", kPeer);
    takeSent();
    EXPECT_TRUE(start->isEnabled());
    EXPECT_EQ(start->getOpacity(), 255);
    pressAt(at::kStart);
    EXPECT_EQ(takeSent(), std::vector<std::string>{"10|1002| "});
}

TEST_F(LobbyTest, ARoomListMustHoldThisDeviceAndKeepsTwoMembers) {
    ASSERT_NE(openLobby({}), nullptr);
    guestInRoom();
    const std::vector<std::string> members = room();
    hub()->recievedMessage("Host", kPeer, roomList(kPeer, kOther));
    EXPECT_EQ(room(), members);
    hub()->recievedMessage("Host", kPeer,
                           roomList(kPeer, kMe) + "Third|" + std::string(kOther) + "|1|1.0|");
    EXPECT_EQ(room(), members);
    EXPECT_EQ(lobby()->getClientList()->getTableView()->getNumberOfCells(), 2u);
    // A third member pushing this device out: not this device's room.
    hub()->recievedMessage("Host", kPeer,
                           "10|1000|Host|" + std::string(kPeer) + "|0|1.2|X|" + kOther +
                               "|1|1.0|Me|" + kMe + "|1|1.0|");
    EXPECT_EQ(room(), members);
}

TEST_F(LobbyTest, AReceivedRoomListOverTheCodeLimitIsRefused) {
    ASSERT_NE(openLobby({}), nullptr);
    guestInRoom();
    const std::vector<std::string> members = room();
    // The room renamed, then padded with empty members to a given length.
    const auto padded = [](size_t bytes) {
        std::string code =
            "10|1000|New host|" + std::string(kPeer) + "|0|1.2|New me|" + kMe + "|1|1.0|";
        while (code.size() + 4 <= bytes) code += "||||";
        return code + std::string(bytes - code.size(), 'x');
    };
    for (size_t bytes : {1024u, 65536u}) {
        hub()->recievedMessage("Host", kPeer, padded(bytes));
        EXPECT_EQ(room(), members) << bytes;
    }
    hub()->recievedMessage("Host", kPeer, padded(1023));  // at the limit: read, two members
    EXPECT_EQ(room(), (std::vector<std::string>{"New host " + std::string(kPeer),
                                                "New me " + std::string(kMe)}));
}

// A host's room: the guest joins and leaves, and the host's own button
// closes the room; every change of the room is sent to the guest.
TEST_F(LobbyTest, TheHostSendsTheRoomOnEveryChange) {
    ASSERT_NE(openLobby({}), nullptr);
    pressAt(at::kHost);
    java.takeCalls();
    hub()->connectedFromClient("Tab", kPeer);
    EXPECT_TRUE(called(java.takeCalls(), "block"));
    EXPECT_EQ(takeSent().size(), 1u);
    hub()->disconnected("Tab", kPeer);
    EXPECT_TRUE(called(java.takeCalls(), "unblock"));
    EXPECT_EQ(takeSent(),
              std::vector<std::string>{"10|1000|Phone|" + std::string(kMe) + "|0|1.2|"});
    EXPECT_EQ(lobby()->getClientList()->getTableView()->getNumberOfCells(), 1u);
    hub()->error();
    EXPECT_TRUE(called(java.takeCalls(), "openClose"));
    EXPECT_EQ(screen(), kFirstScreen);
}

// One guest per room: joins in the same frame as the first do not get in.
TEST_F(LobbyTest, ASecondJoinInTheSameFrameDoesNotGetIn) {
    ASSERT_NE(openLobby({}), nullptr);
    pressAt(at::kHost);
    hub()->connectedFromClient("Tab", kPeer);
    hub()->connectedFromClient("Late", kOther);
    hub()->connectedFromClient("Tab", kPeer);  // the same guest again: still one
    EXPECT_EQ(room(),
              (std::vector<std::string>{"Phone " + std::string(kMe), "Tab " + std::string(kPeer)}));
}

TEST_F(LobbyTest, TheHostSendsAGuestAwayThroughThePopup) {
    ASSERT_NE(openLobby({}), nullptr);
    hostWithGuest();
    pressAt(at::kRoomButton1);  // the guest's row
    ASSERT_NE(popup(), nullptr);
    EXPECT_EQ(popup()->getMessageLabel()->getString(),
              "Do you really want to get rid of a player? - Tab");
    // Nothing under the popup reacts.
    pressAt(at::kStart);
    pressAt(at::kRoomButton0);
    EXPECT_TRUE(java.sent.empty());
    EXPECT_NE(popup(), nullptr);

    tap(at::kPopupOK);
    tap(at::kPopupOK);  // twice in the press: one answer
    tap(at::kPopupCancel);
    frames(7);
    EXPECT_EQ(popup(), nullptr);
    EXPECT_EQ(takeSent(), std::vector<std::string>{"15|1001| "});
    // The guest closes its side; its disconnection shortens the room.
    hub()->disconnected("Tab", kPeer);
    EXPECT_EQ(room(), std::vector<std::string>{"Phone " + std::string(kMe)});
}

TEST_F(LobbyTest, TheHostClosesItsRoomAndAGuestLeavesThroughThePopup) {
    ASSERT_NE(openLobby({}), nullptr);
    hostWithGuest();
    pressAt(at::kRoomButton0);  // the host's own row
    ASSERT_NE(popup(), nullptr);
    EXPECT_EQ(popup()->getMessageLabel()->getString(),
              "Do you really want to close the bluetooth connection?");
    pressAt(at::kPopupCancel);
    EXPECT_EQ(popup(), nullptr);
    EXPECT_EQ(screen(), kHostWithGuest);
    EXPECT_FALSE(called(java.takeCalls(), "openClose"));
    pressAt(at::kRoomButton0);
    pressAt(at::kPopupOK);
    EXPECT_TRUE(called(java.takeCalls(), "openClose"));
    EXPECT_EQ(screen(), kFirstScreen);
    EXPECT_TRUE(room().empty());

    // A guest: only its own row offers the button.
    director()->reset();
    java.javaState = 0;
    ASSERT_NE(openLobby({}), nullptr);
    guestInRoom();
    pressAt(at::kRoomButton0);  // the host's row: no button
    EXPECT_EQ(popup(), nullptr);
    pressAt(at::kRoomButton1);
    ASSERT_NE(popup(), nullptr);
    EXPECT_EQ(popup()->getMessageLabel()->getString(),
              "Do you really want to close the bluetooth connection?");
    pressAt(at::kPopupOK);
    EXPECT_TRUE(called(java.takeCalls(), "openClose"));
    EXPECT_EQ(screen(), kFirstScreen);
}

// The popup acts on the member it asked about: the row's button may show
// another member by the time of the answer.
TEST_F(LobbyTest, ThePopupActsOnTheMemberItAskedAbout) {
    ASSERT_NE(openLobby({}), nullptr);
    hostWithGuest();
    pressAt(at::kRoomButton1);
    hub()->disconnected("Tab", kPeer);
    hub()->connectedFromClient("Next", kOther);  // now in Tab's row
    takeSent();
    pressAt(at::kPopupOK);
    EXPECT_TRUE(java.sent.empty());
    EXPECT_EQ(room().size(), 2u);

    pressAt(at::kRoomButton1);
    EXPECT_EQ(popup()->getMessageLabel()->getString(),
              "Do you really want to get rid of a player? - Next");
    pressAt(at::kPopupOK);
    EXPECT_EQ(takeSent(), std::vector<std::string>{"15|1001| "});
}

TEST_F(LobbyTest, BlankNamesAreNotStoredAndAHiddenBoxTakesNoKeys) {
    ASSERT_NE(openLobby({}), nullptr);
    engine::EditBox* box = lobby()->getNameBox();
    engine::TextInput& keys = engine::TextInput::getInstance();
    java.takeCalls();
    for (const char* blank : {"", "   ", " \t "}) {
        pressAt(at::kNameBox);
        ASSERT_TRUE(box->isEditing());
        while (!box->getText().empty()) keys.deleteBackward();
        keys.insertText(blank);
        keys.submit();
        EXPECT_EQ(box->getText(), "Phone") << "[" << blank << "]";
    }
    EXPECT_FALSE(called(java.takeCalls(), "setBluetoothName"));
    tap(at::kNameBox);
    keys.insertText(" 2");
    keys.submit();
    EXPECT_EQ(java.takeCalls().back(), "setBluetoothName(Phone 2) (Ljava/lang/String;)V");

    // Editing, then the box is hidden (Host) or disabled (Guest): what is
    // typed afterwards reaches nothing.
    for (Vec2 button : {at::kHost, at::kGuest}) {
        director()->reset();
        java.javaState = 0;
        hub()->getClientArray().clear();
        ASSERT_NE(openLobby({}), nullptr);
        box = lobby()->getNameBox();
        tap(at::kNameBox);
        ASSERT_TRUE(box->isEditing());
        pressAt(button);
        EXPECT_FALSE(box->isEditing());
        keys.insertText("x");
        keys.submit();
        EXPECT_FALSE(called(java.takeCalls(), "setBluetoothName"));
        EXPECT_EQ(box->getText(), "Phone");
    }
}

// The room list stays true while no lobby is on the stage.
TEST_F(LobbyTest, TheRoomStaysTrueWhileTheLobbyIsAway) {
    ASSERT_NE(openFromTitle(), nullptr);
    hostWithGuest();
    pressAt(at::kClose);
    ASSERT_EQ(lobby(), nullptr);  // on the title
    hub()->disconnected("Tab", kPeer);
    EXPECT_TRUE(called(java.takeCalls(), "unblock"));
    pressAt(at::kBluetoothGame);
    ASSERT_NE(lobby(), nullptr);
    EXPECT_EQ(screen(), kHostScreen);
    EXPECT_EQ(room(), std::vector<std::string>{"Phone " + std::string(kMe)});
    hub()->connectedFromClient("Next", kOther);  // someone can join again
    EXPECT_EQ(room().size(), 2u);
}

// A Bluetooth game's end leaves only the new title in the scene stack.
TEST_F(LobbyTest, AfterAGameTheStackHoldsOnlyTheNewTitle) {
    ASSERT_NE(openFromTitle(), nullptr);
    guestInRoom();
    hub()->recievedMessage("Host", kPeer, "14|1003| ");
    frame();
    ASSERT_EQ(director()->getSceneStackSize(), 3u);
    ZBTopLayer::returnToTitle();  // what the end window's button does
    frame();
    EXPECT_EQ(director()->getSceneStackSize(), 1u);
    engine::Scene* title = director()->getRunningScene();
    ASSERT_EQ(title->getChildrenCount(), 1u);
    EXPECT_NE(dynamic_cast<ZBTopLayer*>(title->getChildren().at(0)), nullptr);
    // Bluetooth and the room stay: the lobby opens on the room again.
    pressAt(at::kBluetoothGame);
    EXPECT_EQ(screen(), kGuestRoom);
}

}  // namespace
