#include <functional>
#include <memory>

#include "ServerHarness.h"
#include "remote/ZBLocalGame.h"
#include "remote/ZBRemoteAI.h"

using zbtest::masked;

namespace {
// Records every message, and may answer one from inside the delivery.
class EventLog : public ZBRemoteObserver {
  public:
    void onReceiveFromRemote(std::string message) override {
        // Logged before the hook runs, so whatever the hook sends shows up after the message that
        // set it off. The hook gets the text unmasked.
        events.push_back("message " + masked(message));
        if (onMessage) onMessage(message);
    }
    std::vector<std::string> events;
    std::function<void(const std::string&)> onMessage;
};

class RemoteAITest : public zbtest::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        startScene();
        game = std::make_unique<ZBLocalGame>();
        game->addTo(director()->getRunningScene());
        server = game->getServer();
        for (ZBRemoteAI*& remote : remotes) {
            remote = game->connect();
            remote->retain();
        }
        remotes[0]->setObserver(&log);
    }
    void TearDown() override {
        for (ZBRemoteAI* remote : remotes) remote->release();
        game.reset();
        EngineTest::TearDown();
    }
    // Sends through the connection, logging every call of the callback.
    void send(ZBRemoteAI* remote, const std::string& command) {
        remote->sendToServer(command,
                             [this](std::string reply) { log.events.push_back("reply " + reply); });
    }

    std::unique_ptr<ZBLocalGame> game;
    ZBMemoryServer* server = nullptr;
    ZBRemoteAI* remotes[2] = {nullptr, nullptr};
    EventLog log;
};
}  // namespace

TEST_F(RemoteAITest, TheUserIndexArrivesBeforeTheReply) {
    send(remotes[0], ZBRemoteCommand::createCommandAddUser("A"));
    EXPECT_EQ(log.events, (std::vector<std::string>{
                              R"(message {"server_code":6,"server_time":T,"user_index":0})",
                              R"(reply {"result_code":200,"user_index":0})"}));
    EXPECT_EQ(remotes[0]->name, "A");
}

TEST_F(RemoteAITest, TheCallbackIsCalledOnceEvenWithTheEmptyText) {
    send(remotes[0], R"({"command":"nothing"})");
    send(remotes[0], ZBRemoteCommand::createCommandStartFirstChoose());
    // This one is never given a server, yet its callback must still run, with the empty text.
    ZBRemoteAI* unattached = ZBRemoteAI::create();
    send(unattached, ZBRemoteCommand::createCommandAddUser("A"));
    EXPECT_EQ(log.events, (std::vector<std::string>{"reply ", "reply ", "reply "}));
}

TEST_F(RemoteAITest, AnEmptyCallbackIsNeverCalledAndNoObserverDropsMessages) {
    remotes[1]->sendToServer(ZBRemoteCommand::createCommandAddUser("B"), nullptr);
    // The command took effect although nobody waited for its reply.
    EXPECT_EQ(server->getUsers().size(), 1u);
    remotes[1]->receiveFromServer("{}");  // no observer: nothing happens
    EXPECT_TRUE(log.events.empty());
}

TEST_F(RemoteAITest, ACommandSentFromInsideAnotherGetsItsOwnReply) {
    log.onMessage = [this](const std::string&) {
        // Runs while the add-user command is still being handled, so this reply comes before the
        // outer one. The index is text, not a number, so the command is echoed with result code 0
        // and no message follows that would run the hook again.
        send(remotes[0], R"({"command":"r_c","params":{"user_index":"x"}})");
    };
    send(remotes[0], ZBRemoteCommand::createCommandAddUser("A"));
    EXPECT_EQ(
        log.events,
        (std::vector<std::string>{
            R"(message {"server_code":6,"server_time":T,"user_index":0})",
            R"(reply {"result_code":0,"value":{"command":"r_c","params":{"user_index":"x"}}})",
            R"(reply {"result_code":200,"user_index":0})"}));
}

TEST_F(RemoteAITest, AnObserverMayAnswerFromInsideTheDelivery) {
    log.onMessage = [this](const std::string& message) {
        const auto ints = zbtest::intsOf(message);
        // Messages of other kinds pass unanswered. Answering with the joker's own position makes
        // user 0 the first player.
        if (ints.at("server_code") == kServerCodeChooseFirst) {
            send(remotes[0], ZBRemoteCommand::createCommandResultFirstChoose(0, ints.at("joker")));
        }
    };
    send(remotes[0], ZBRemoteCommand::createCommandAddUser("A"));
    remotes[1]->sendToServer(ZBRemoteCommand::createCommandAddUser("B"), nullptr);
    advance(ZBMemoryServer::kChooseFirstDelay);
    // The user index message and its reply, the choose-first message, and the reply to the answer
    // sent from inside it.
    ASSERT_EQ(log.events.size(), 4u);
    EXPECT_EQ(log.events[3], R"(reply {"result_code":200,"first_player":0})");
    // User 1 has not answered, and user 0's answer alone is enough: after this delay the game is
    // on, with one more event logged.
    advance(ZBMemoryServer::kChooseResultDelay);
    EXPECT_EQ(server->getState(), kGameStatePlaying);
    EXPECT_EQ(log.events.size(), 5u);
}
