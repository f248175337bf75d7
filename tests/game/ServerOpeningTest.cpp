#include "ServerHarness.h"

using zbtest::masked;

namespace {
class ServerOpeningTest : public zbtest::ServerTest {
  protected:
    // Marks the messages as read and replaces the changing server time with T, so that whole texts
    // can be compared.
    std::vector<std::string> maskedNew(zbtest::Recorder& recorder) {
        std::vector<std::string> texts;
        for (const std::string& text : recorder.takeNew()) texts.push_back(masked(text));
        return texts;
    }
};
}  // namespace

TEST_F(ServerOpeningTest, JoiningThenTheOfferAfterAFifthOfASecond) {
    // The quote and the backslash in the name must survive the command and come out escaped again
    // in the offer.
    EXPECT_EQ(send(0, ZBRemoteCommand::createCommandAddUser("A \"1\\")),
              R"({"result_code":200,"user_index":0})");
    EXPECT_EQ(maskedNew(a),
              (std::vector<std::string>{R"({"server_code":6,"server_time":T,"user_index":0})"}));
    EXPECT_EQ(send(1, ZBRemoteCommand::createCommandAddUser("B")),
              R"({"result_code":200,"user_index":1})");
    EXPECT_EQ(maskedNew(b),
              (std::vector<std::string>{R"({"server_code":6,"server_time":T,"user_index":1})"}));
    // A join is confirmed to the new user alone, so user 0 hears nothing of user 1 until the
    // offer.
    EXPECT_TRUE(a.takeNew().empty());
    EXPECT_EQ(server->cardStack.size(), 54u);

    // The delay runs from the second join and ends on the 12th frame, 12 / 60 = 0.2 s. The state
    // changes together with the offer, not before.
    frames(11);
    EXPECT_TRUE(a.takeNew().empty());
    EXPECT_EQ(server->getState(), kGameStateNone);
    frame();
    const std::string offer = R"({"server_code":0,"server_time":T,"players":[)"
                              R"({"name":"A \"1\\","index":0},{"name":"B","index":1}],"joker":)" +
                              std::to_string(server->joker) + R"(,"state":1})";
    EXPECT_EQ(maskedNew(a), std::vector<std::string>{offer});
    EXPECT_EQ(maskedNew(b), std::vector<std::string>{offer});
    EXPECT_EQ(server->getState(), kGameStateChooseFirst);
}

TEST_F(ServerOpeningTest, TheFirstPickDecidesOnceAndTheResultFollows) {
    struct Case {
        int picker;
        bool findsJoker;
        int first;
    } cases[] = {{0, true, 0}, {0, false, 1}, {1, true, 1}, {1, false, 0}};
    // A picker who finds the joker becomes first, otherwise the other user does: user 0 picking
    // the wrong position makes user 1 first.
    for (const Case& c : cases) {
        newGame();
        join();
        // The joker lies at 0 or 1, so 1 minus its position is the wrong choice.
        const int selected = c.findsJoker ? server->joker : 1 - server->joker;
        a.takeNew();
        b.takeNew();
        EXPECT_EQ(
            send(c.picker, ZBRemoteCommand::createCommandResultFirstChoose(c.picker, selected)),
            R"({"result_code":200,"first_player":)" + std::to_string(c.first) + "}");
        // The first match is set up at once: antes paid, first player's card
        // from the stack's even position.
        const ZBGameInfo& info = server->getGameInfo();
        EXPECT_EQ(info.player1Chip + info.player1Bet, 50);
        EXPECT_EQ(info.player2Bet, 1);
        EXPECT_EQ(c.first == 0 ? info.player1Card : info.player2Card, server->cardStack[0]);
        EXPECT_EQ(info.bettingPlayer, c.first);
        // Later picks are ignored, whoever sends them.
        EXPECT_EQ(send(1 - c.picker,
                       ZBRemoteCommand::createCommandResultFirstChoose(1 - c.picker, selected)),
                  "");
        // The choice is made already, yet its announcement still takes the full 12 frames, and the
        // ignored second pick must not add a message or alter this one.
        frames(11);
        EXPECT_TRUE(a.takeNew().empty());
        frame();
        const std::string result = R"({"server_code":1,"server_time":T,"user_index":)" +
                                   std::to_string(c.picker) + R"(,"selected_index":)" +
                                   std::to_string(selected) + R"(,"first_player":)" +
                                   std::to_string(c.first) + R"(,"state":2})";
        EXPECT_EQ(maskedNew(a), std::vector<std::string>{result});
        EXPECT_EQ(maskedNew(b), std::vector<std::string>{result});
        EXPECT_EQ(server->getFirstPlayer(), c.first);
        EXPECT_EQ(server->getState(), kGameStatePlaying);
    }
}

// Tries a pick with one user present and again with two users but no offer yet. Both get the empty
// reply and leave no trace, so the pick after the delay still decides.
TEST_F(ServerOpeningTest, APickBeforeTheOfferIsIgnored) {
    send(0, ZBRemoteCommand::createCommandAddUser("A"));
    EXPECT_EQ(send(0, ZBRemoteCommand::createCommandResultFirstChoose(0, 0)), "");
    send(1, ZBRemoteCommand::createCommandAddUser("B"));
    EXPECT_EQ(send(1, ZBRemoteCommand::createCommandResultFirstChoose(1, 0)), "");
    EXPECT_EQ(server->getFirstPlayer(), -1);
    EXPECT_EQ(server->getGameInfo().player1Chip, 0);  // no match set up
    advance(ZBMemoryServer::kChooseFirstDelay);
    EXPECT_EQ(send(0, ZBRemoteCommand::createCommandResultFirstChoose(0, server->joker)),
              R"({"result_code":200,"first_player":0})");
}

TEST_F(ServerOpeningTest, AThirdUserJoinsWithoutASecondOffer) {
    join();
    // The third user needs a recorder of its own and a direct addCommand, because send maps any
    // index other than 0 to the second recorder.
    zbtest::Recorder c;
    EXPECT_EQ(server->addCommand(ZBRemoteCommand::createCommandAddUser("C"), &c),
              R"({"result_code":200,"user_index":2})");
    EXPECT_EQ(masked(c.messages.at(0)), R"({"server_code":6,"server_time":T,"user_index":2})");
    a.takeNew();
    // One second is well past the offer delay, so a second offer caused by the third join would
    // have arrived.
    advance(1.0);
    EXPECT_TRUE(a.takeNew().empty());
    send(0, ZBRemoteCommand::createCommandResultFirstChoose(0, server->joker));
    advance(ZBMemoryServer::kChooseResultDelay);
    EXPECT_EQ(a.takeNew().size(), 1u);
    EXPECT_EQ(c.messages.size(), 2u);  // the result too: it goes to every joined user
}

// Only users 0 and 1 play: a third one's pick decides nothing and its asking
// for the deal does not stand in for user 1's.
TEST_F(ServerOpeningTest, AThirdUserNeitherPicksNorAsksForTheDeal) {
    join();
    zbtest::Recorder c;
    server->addCommand(ZBRemoteCommand::createCommandAddUser("C"), &c);
    EXPECT_EQ(
        server->addCommand(ZBRemoteCommand::createCommandResultFirstChoose(2, server->joker), &c),
        "");
    EXPECT_EQ(server->getFirstPlayer(), -1);
    send(0, ZBRemoteCommand::createCommandResultFirstChoose(0, server->joker));
    advance(ZBMemoryServer::kChooseResultDelay);
    a.takeNew();
    send(0, ZBRemoteCommand::createCommandRequestCard(0));
    EXPECT_EQ(server->addCommand(ZBRemoteCommand::createCommandRequestCard(2), &c),
              R"({"result_code":200})");
    advance(1.0);
    EXPECT_TRUE(a.takeNew().empty());
    send(1, ZBRemoteCommand::createCommandRequestCard(1));
    advance(ZBMemoryServer::kDealDelay);
    EXPECT_EQ(zbtest::intsOf(a.takeNew().at(0))["server_code"], kServerCodeDrawCard);
}

// A user who joins while a message goes round is handed that message too,
// also when it joins from inside the last receiver's delivery.
TEST_F(ServerOpeningTest, AUserWhoJoinsDuringABroadcastIsHandedItToo) {
    struct JoinsOnTheResult : zbtest::Recorder {
        void receiveFromServer(std::string message) override {
            zbtest::Recorder::receiveFromServer(message);
            if (!server || zbtest::intsOf(message)["server_code"] != kServerCodeChooseResult)
                return;
            ZBMemoryServer* joining = server;
            server = nullptr;
            joining->addCommand(ZBRemoteCommand::createCommandAddUser("C"), &newcomer);
        }
        ZBMemoryServer* server = nullptr;
        zbtest::Recorder newcomer;
    } last;
    send(0, ZBRemoteCommand::createCommandAddUser("A"));
    server->addCommand(ZBRemoteCommand::createCommandAddUser("B"), &last);
    advance(ZBMemoryServer::kChooseFirstDelay);
    last.server = server;
    send(0, ZBRemoteCommand::createCommandResultFirstChoose(0, server->joker));
    advance(ZBMemoryServer::kChooseResultDelay);
    ASSERT_EQ(last.newcomer.messages.size(), 2u);  // its user index, then the result
    EXPECT_EQ(last.newcomer.messages[1], last.messages.back());
}

TEST_F(ServerOpeningTest, DelaysCountOnlyOnStageAndDieWithTheServer) {
    engine::Scene* scene = director()->getRunningScene();
    zbtest::TestServer* offStage = zbtest::TestServer::create();
    // Nothing but this reference keeps the server alive while it has no parent, both now and
    // between its removal and return below. The release at the end balances it.
    offStage->retain();
    offStage->addCommand(ZBRemoteCommand::createCommandAddUser("A"), &a);
    offStage->addCommand(ZBRemoteCommand::createCommandAddUser("B"), &b);
    advance(1.0);
    // The fixture's own server has no users in this test, so what the recorders get comes from
    // this one.
    EXPECT_EQ(a.messages.size(), 1u);  // only the user index
    scene->addChild(offStage);
    // The second spent off the stage does not count: the offer still needs the full 12 frames from
    // here.
    frames(11);
    EXPECT_EQ(a.messages.size(), 1u);
    frame();
    EXPECT_EQ(a.messages.size(), 2u);

    offStage->addCommand(ZBRemoteCommand::createCommandResultFirstChoose(0, offStage->joker), &a);
    offStage->removeFromParent();  // cleanup drops the pending result
    scene->addChild(offStage);
    // Back on the stage the dropped delay does not resume, so the count stays at the user index
    // and the offer.
    advance(1.0);
    EXPECT_EQ(a.messages.size(), 2u);
    offStage->release();
}
