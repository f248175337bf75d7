#include "BluetoothTestSupport.h"
#include "bluetooth/ZBMemoryServerReceiverAdapter.h"
#include "bluetooth/ZBRemoteBluetooth.h"
#include "engine/RefVector.h"
#include "game/ZBMemoryServer.h"
#include "game/ZBRemoteCommand.h"
#include "player/ZBGameController.h"
#include "player/ZBGameControllerDeleagete.h"

using zbtest::BluetoothTest;
using zbtest::RecordingObserver;

namespace {
constexpr const char* kHostAddress = "00:11:22:33:44:55";
constexpr const char* kGuestAddress = "66:77:88:99:AA:BB";

class MessageLog : public ZBRemoteObserver {
  public:
    void onReceiveFromRemote(std::string message) override { messages.push_back(message); }
    std::vector<std::string> messages;
};

std::string codeOf(const std::string& message) {
    return std::to_string(zbjson::intMemberOf(message, "server_code"));
}
}  // namespace

class ZBRemoteBluetoothTest : public BluetoothTest {
  protected:
    void SetUp() override {
        BluetoothTest::SetUp();
        scene = startScene();
        server = ZBMemoryServer::create();
        scene->addChild(server);
    }
    // A connection as the game start assembles it on the host.
    ZBRemoteBluetooth* hostConnection(bool withAdapter = true) {
        ZBRemoteBluetooth* connection = ZBRemoteBluetooth::create();
        connection->setServer(server);
        connection->setRole(ZBRemoteBluetooth::kRoleHost, kHostAddress);
        if (withAdapter) connection->setAdapter(ZBMemoryServerReceiverAdapter::create());
        connection->setGuestAddress(kGuestAddress);
        connection->setObserver(&player);
        kept.pushBack(connection);  // the play scene's reference
        return connection;
    }
    void TearDown() override {
        kept.clear();
        BluetoothTest::TearDown();
    }
    // A connection as the game start assembles it on the guest.
    ZBRemoteBluetooth* guestConnection(ZBRemoteObserver* observer) {
        ZBRemoteBluetooth* connection = ZBRemoteBluetooth::create();
        connection->setRole(ZBRemoteBluetooth::kRoleGuest, kGuestAddress);
        connection->setObserver(observer);
        kept.pushBack(connection);
        return connection;
    }
    void guestSends(const std::string& text) { hub()->recievedMessage("Tab", kGuestAddress, text); }

    engine::Scene* scene = nullptr;
    ZBMemoryServer* server = nullptr;
    MessageLog player;
    engine::RefVector<ZBRemoteBluetooth> kept;
};

TEST_F(ZBRemoteBluetoothTest, HostFeedsBothPlayersIntoTheServer) {
    ZBRemoteBluetooth* connection = hostConnection();
    std::vector<std::string> replies;
    connection->sendToServer(ZBRemoteCommand::createCommandAddUser("Host"),
                             [&](std::string reply) { replies.push_back(reply); });
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_EQ(replies[0], "{\"result_code\":200,\"user_index\":0}");
    EXPECT_EQ(player.messages.size(), 1u);

    guestSends(ZBRemoteCommand::createCommandAddUser("Tab"));
    ASSERT_EQ(server->getUsers().size(), 2u);
    EXPECT_EQ(server->getUsers()[1], connection->getAdapter());
    EXPECT_EQ(server->getUsers()[1]->name, "Tab");
    // The guest's user index went over the radio; its reply did not.
    ASSERT_EQ(java.sent.size(), 1u);
    EXPECT_EQ(codeOf(java.sent[0]), "6");

    advance(0.2);  // the choose-first offer, to both
    ASSERT_EQ(java.sent.size(), 2u);
    ASSERT_EQ(player.messages.size(), 2u);
    EXPECT_EQ(java.sent[1], player.messages[1]);

    // This device's own texts, a stranger's and the lobby's start code
    // change nothing: only the room's guest sits in the guest's seat.
    hub()->recievedMessage("Host", kHostAddress, ZBRemoteCommand::createCommandAddUser("Echo"));
    hub()->recievedMessage("Other", "12:34:56:78:9A:BC",
                           ZBRemoteCommand::createCommandResultFirstChoose(1, 0));
    guestSends("13|1002| ");
    EXPECT_EQ(server->getUsers().size(), 2u);
    EXPECT_EQ(java.sent.size(), 2u);
    EXPECT_EQ(player.messages.size(), 2u);
}

TEST_F(ZBRemoteBluetoothTest, TheGuestTakesOneSeatHoweverOftenItAsks) {
    ZBRemoteBluetooth* connection = hostConnection();
    guestSends(ZBRemoteCommand::createCommandAddUser("Tab"));
    ASSERT_EQ(server->getUsers().size(), 1u);
    // Later add-users, however they are written, are dropped before the server.
    guestSends(ZBRemoteCommand::createCommandAddUser("Tab again"));
    guestSends("{ \"command\" : \"a_u\", \"params\" : {\"user_id\":\"Spaced\"} }");
    EXPECT_EQ(server->getUsers().size(), 1u);
    EXPECT_EQ(server->getUsers()[0]->name, "Tab");
    EXPECT_EQ(java.sent.size(), 1u);  // one user index, no more

    // The host's own player still takes the second seat.
    connection->sendToServer(ZBRemoteCommand::createCommandAddUser("Host"), nullptr);
    ASSERT_EQ(server->getUsers().size(), 2u);
    EXPECT_EQ(server->getUsers()[1], connection);
    // Other commands of the guest still go through.
    guestSends(ZBRemoteCommand::createCommandRequestCard(0));
    EXPECT_EQ(server->getUsers().size(), 2u);
}

TEST_F(ZBRemoteBluetoothTest, AGuestWhoseFirstAddUserFailedMayAskAgain) {
    hostConnection();
    guestSends("{\"command\":\"a_u\"}");  // no name: refused, no seat
    EXPECT_TRUE(server->getUsers().empty());
    guestSends(ZBRemoteCommand::createCommandAddUser("Tab"));
    ASSERT_EQ(server->getUsers().size(), 1u);
    EXPECT_EQ(server->getUsers()[0]->name, "Tab");
}

TEST_F(ZBRemoteBluetoothTest, ConnectionMadeDuringTheStartCodeReceivesIt) {
    // As the lobby's start callback does: the connection registers while the
    // hub hands out the start code, so it is handed the code as well.
    RecordingObserver lobby(log, "lobby");
    hub()->registBTObserver(&lobby);
    lobby.onMessage = [&] { hostConnection(); };
    guestSends("13|1002| ");
    // The server answered a non-command with an error, which was dropped.
    EXPECT_TRUE(server->getUsers().empty());
    EXPECT_TRUE(java.sent.empty());
    EXPECT_TRUE(player.messages.empty());

    // On the guest it reaches receiveFromServer: dropped while no player is
    // attached, handed on once one is.
    MessageLog later;
    lobby.onMessage = [&] {
        guestConnection(nullptr);
        guestConnection(&later);
    };
    hub()->recievedMessage("Host", kHostAddress, "14|1003| ");
    hub()->unregistBTObserver(&lobby);
    EXPECT_EQ(later.messages, std::vector<std::string>{"14|1003| "});
    EXPECT_TRUE(player.messages.empty());
}

TEST_F(ZBRemoteBluetoothTest, GuestSendsCommandsOverTheRadioAndPassesTextsOn) {
    ZBRemoteBluetooth* guest = ZBRemoteBluetooth::create();
    guest->setObserver(&player);
    bool called = false;
    auto callback = [&](std::string) { called = true; };
    guest->sendToServer("before the role", callback);
    EXPECT_TRUE(java.sent.empty());

    guest->setRole(ZBRemoteBluetooth::kRoleGuest, kGuestAddress);
    const std::string command = ZBRemoteCommand::createCommandAddUser("Tab \"the\" \\ one");
    guest->sendToServer(command, callback);
    EXPECT_EQ(java.sent, std::vector<std::string>{command});
    EXPECT_FALSE(called);

    hub()->recievedMessage("Host", kHostAddress, "{\"server_code\":6,\"user_index\":1}");
    hub()->recievedMessage("Tab", kGuestAddress, "own echo");
    EXPECT_EQ(player.messages, std::vector<std::string>{"{\"server_code\":6,\"user_index\":1}"});
    EXPECT_TRUE(server->getUsers().empty());
}

TEST_F(ZBRemoteBluetoothTest, HostWithoutAnAdapterOrServerDropsTheGuestsText) {
    ZBRemoteBluetooth* noAdapter = hostConnection(false);
    guestSends(ZBRemoteCommand::createCommandAddUser("Tab"));
    EXPECT_TRUE(server->getUsers().empty());
    noAdapter->setServer(nullptr);
    bool called = false;
    noAdapter->sendToServer(ZBRemoteCommand::createCommandAddUser("Host"),
                            [&](std::string) { called = true; });
    EXPECT_FALSE(called);
    EXPECT_TRUE(player.messages.empty());
    EXPECT_TRUE(java.sent.empty());
}

TEST_F(ZBRemoteBluetoothTest, EveryDisconnectedEventIsOneDisconnectForThePlayer) {
    ZBRemoteBluetooth* connection = hostConnection();
    zbtest::CountingTable screen;
    ZBGameController controller(&screen, connection);
    controller.gameInit();
    guestSends(ZBRemoteCommand::createCommandAddUser("Tab"));
    advance(0.2);  // in the choose-first exchange
    hub()->disconnected("Tab", kGuestAddress);
    EXPECT_EQ(screen.disconnects, 1);
    hub()->disconnected("Someone else", "12:34:56:78:9A:BC");
    hub()->disconnected("", "");
    EXPECT_EQ(screen.disconnects, 3);

    MessageLog raw;
    connection->setObserver(&raw);
    hub()->disconnected("Tab", kGuestAddress);
    EXPECT_EQ(raw.messages, std::vector<std::string>{"{\"server_code\":7}"});
}

TEST_F(ZBRemoteBluetoothTest, AdapterSendsServerMessagesByteForByte) {
    ZBMemoryServerReceiverAdapter* adapter = ZBMemoryServerReceiverAdapter::create();
    const std::string texts[] = {"{\"server_code\":0,\"players\":[{\"name\":\"\\u0000é|\"}]}",
                                 std::string("with\0nul", 8), "  "};
    for (const std::string& text : texts) adapter->receiveFromServer(text);
    EXPECT_EQ(java.sent, (std::vector<std::string>(std::begin(texts), std::end(texts))));
}

TEST_F(ZBRemoteBluetoothTest, DestroyedConnectionLeavesTheHubAndReleasesItsAdapter) {
    ZBRemoteBluetooth* connection = hostConnection();
    ZBMemoryServerReceiverAdapter* adapter = connection->getAdapter();
    adapter->retain();
    frame();
    kept.clear();  // the connection goes; the adapter stays ours
    EXPECT_EQ(adapter->getReferenceCount(), 1u);
    adapter->release();
    hub()->disconnected("Tab", kGuestAddress);  // reaches nobody
    guestSends("{}");
    EXPECT_TRUE(player.messages.empty());
}
