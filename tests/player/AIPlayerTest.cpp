/*
 * Plays a computer player against scripted server messages and checks which commands it answers
 * with, and when. A message goes in through receive, the player reacts or schedules an answer, and
 * the connection's callback puts the command into sent, which takeSent empties. Time moves only
 * through advance, so the steps of 2.9 and then 0.1 seconds show that an answer comes at three
 * seconds and not before.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "PlayerTestSupport.h"
#include "SimConnection.h"
#include "player/ZBAINormal.h"
#include "support/EngineTest.h"

using zbtest::commandName;
using zbtest::commandParam;
using zbtest::dealMessage;
using zbtest::primeRandom;
using zbtest::serverMessage;
using zbtest::snapshot;

namespace {
// A computer player on stage whose connection has no server behind it and
// writes down every command.
class AIPlayerTest : public zbtest::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene = startScene();
        player = ZBAINormal::create();
        scene->addChild(player);
        connection = zbsim::SimConnection::create(
            nullptr, [this](zbsim::TextKind kind, const std::string& text) {
                if (kind == zbsim::TextKind::kCommand) sent.push_back(text);
            });
        // After this the join command is already in sent, so a test has to call takeSent once
        // before it checks for later commands.
        player->setRemote(connection);
    }
    void seat(int myIndex) { receive(serverMessage(6, {{"user_index", myIndex}})); }
    void receive(const std::string& message) { connection->receiveFromServer(message); }
    // The names of the commands sent since the last call.
    std::vector<std::string> takeSent() {
        std::vector<std::string> names;
        for (const std::string& text : sent) names.push_back(commandName(text));
        // When nothing was sent, last keeps the command from an earlier call, so it should be read
        // only after a check that something was taken.
        last = sent.empty() ? last : sent.back();
        sent.clear();
        return names;
    }
    // Gives the empty list a type, which a bare pair of braces inside EXPECT_EQ would not have.
    std::vector<std::string> none() const { return {}; }

    engine::Scene* scene = nullptr;
    ZBAINormal* player = nullptr;
    zbsim::SimConnection* connection = nullptr;
    std::vector<std::string> sent;
    std::string last;  // the last command taken
};

using Names = std::vector<std::string>;

TEST_F(AIPlayerTest, JoinsAsCpuAndLetsGoOfItsConnection) {
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_NE(sent[0].find(R"("command":"a_u")"), std::string::npos);
    EXPECT_NE(sent[0].find(R"("params":{"user_id":"CPU"})"), std::string::npos);
    EXPECT_EQ(connection->getObserver(), static_cast<ZBRemoteObserver*>(player));

    // Keeps the connection alive past its player, so it can still be inspected. The count of 1
    // below is this reference alone, which shows that the player gave up its own.
    connection->retain();
    player->removeFromParent();
    frame();
    EXPECT_EQ(connection->getObserver(), nullptr) << "a destroyed player must not be called";
    EXPECT_EQ(connection->getReferenceCount(), 1u);
    // With no observer left, a message that would have seated the player must simply go nowhere.
    receive(serverMessage(6, {{"user_index", 1}}));
    connection->release();
}

TEST_F(AIPlayerTest, PicksAfterThreeSecondsUnlessTheResultCameFirst) {
    struct Case {
        const char* situation;
        double resultAfter;  // seconds after the offer; < 0 for never
        // Its remainder by 2 is the position picked: 7 gives 1 and 4 gives 0.
        long draw;
        Names at2_9s, at3s;
    };
    const Case cases[] = {
        {"nobody picked: position 1", -1, 7, {}, {"r_f_c"}},
        {"nobody picked: position 0", -1, 4, {}, {"r_f_c"}},
        {"the human picked first", 0.2, 7, {"r_c"}, {}},
    };
    seat(1);
    takeSent();
    for (const Case& c : cases) {
        // Primed before the offer, so the value is in place whether the player draws on receiving
        // the offer or when its three seconds are up.
        primeRandom(c.draw, 0, 1);
        receive(serverMessage(0, {{"joker", 0}, {"state", 1}}));
        if (c.resultAfter >= 0) {
            advance(c.resultAfter);
            receive(serverMessage(
                1, {{"user_index", 0}, {"selected_index", 0}, {"first_player", 1}, {"state", 2}}));
        }
        // Brings each case to 2.9 seconds after the offer: the full 2.9 when no result came, or
        // 2.7 after a result at 0.2. The max turns the -1 that stands for never into 0.
        advance(2.9 - std::max(0.0, c.resultAfter));
        EXPECT_EQ(takeSent(), c.at2_9s) << c.situation;
        advance(0.1);
        EXPECT_EQ(takeSent(), c.at3s) << c.situation;
        if (!c.at3s.empty()) {
            EXPECT_EQ(commandParam(last, "user_index"), 1);
            EXPECT_EQ(commandParam(last, "selected"), c.draw % 2) << c.situation;
        }
        // Waits well past the deadline to show that an answered offer, or one overtaken by a
        // result, sends nothing more.
        advance(5);
        EXPECT_EQ(takeSent(), none()) << c.situation;
    }
}

TEST_F(AIPlayerTest, BetsThreeSecondsAfterItsTurnButNotOnCalledBets) {
    struct Case {
        const char* situation;
        std::string message;
        int coin;  // of the bet expected after 3.0 s; -1 for no bet
    };
    // Facing a joker the strategy always calls, without drawing.
    const std::string facingJoker = dealMessage(0, 1, snapshot(49, 49, 1, 1, 0, 1));
    // Both variants have player 1 at a bet of 1 against 5, so calling costs 5 - 1 = 4 coins. The
    // tests sit the computer at index 0, which makes bettingPlayer 0 its own turn.
    const auto turn = [](int bettingPlayer, int action) {
        return serverMessage(4, {{"bet_coin", 4},
                                 {"bet_player", 1},
                                 {"player1_chip", 48},
                                 {"player2_chip", 44},
                                 {"player1_bet", 1},
                                 {"player2_bet", 5},
                                 {"betting_player", bettingPlayer},
                                 {"action", action},
                                 {"carried_chip", 0},
                                 {"state", 2}});
    };
    const Case cases[] = {
        {"dealt with the first bet", dealMessage(0, 1, snapshot(49, 49, 1, 1)), 1},
        {"dealt, opponent bets first", facingJoker, -1},
        {"dealt against an empty stack: call 0", dealMessage(0, 0, snapshot(49, 0, 1, 1)), 0},
        {"raised: call the difference", turn(0, 0), 4},
        {"bets called (action 1)", turn(0, 1), -1},
        {"the opponent's turn", turn(1, 0), -1},
    };
    seat(0);
    for (const Case& c : cases) {
        // Puts every case on the same footing. The opponent bets first in this deal, so it
        // schedules no bet that could be mistaken for the answer to the case's message.
        receive(facingJoker);
        takeSent();
        receive(c.message);
        advance(2.9);
        EXPECT_EQ(takeSent(), none()) << c.situation;
        advance(0.1);
        EXPECT_EQ(takeSent(), c.coin < 0 ? none() : Names{"bet"}) << c.situation;
        // A coin of 0 is a real bet, sent when the opponent has no chips left, so only negative
        // values mean that none is expected.
        if (c.coin >= 0) {
            EXPECT_EQ(commandParam(last, "action"), kBettingBet) << c.situation;
            EXPECT_EQ(commandParam(last, "coin"), c.coin) << c.situation;
        }
        advance(5);
        EXPECT_EQ(takeSent(), none()) << c.situation;
    }
}

TEST_F(AIPlayerTest, AsksForCardsThreeSecondsAfterEveryResult) {
    seat(1);
    takeSent();
    // The finish message that follows a game's last result is not acted on.
    receive(serverMessage(3, {{"win_user", 0},
                              {"fold_user", 2},
                              {"player1", 5},
                              {"player2", 6},
                              {"action", 2},
                              {"state", 3}}));
    // Arrives while the request from the result above is still waiting, and must neither cancel it
    // nor add a second one.
    receive(serverMessage(5, {{"win_user", 0}, {"state", 4}}));
    advance(2.9);
    EXPECT_EQ(takeSent(), none());
    advance(0.1);
    EXPECT_EQ(takeSent(), Names{"r_c"});
    EXPECT_EQ(commandParam(last, "user_index"), 1);
    receive(serverMessage(3, {{"player1", 7}, {"player2", 8}, {"state", 4}}));
    advance(5);
    EXPECT_EQ(takeSent(), none()) << "no request once a result carries the finish state";
}

TEST_F(AIPlayerTest, UnseenCardListIsRebuiltAfter27Matches) {
    for (int match = 0; match < 27; ++match) {
        // Walks through the whole deck once without repeats: the first match shows 11 and 12, the
        // 26th shows 7 and 8 and leaves two cards, and the 27th shows 9 and 10, which empties the
        // list and has it refilled.
        const int card1 = (match * 2 + 11) % 54, card2 = (match * 2 + 12) % 54;
        receive(serverMessage(3, {{"player1", card1}, {"player2", card2}, {"state", 3}}));
        const std::vector<int32_t>& list = player->getCardStack();
        EXPECT_EQ(list.size(), match == 26 ? 54u : 52u - 2u * match);
        // The refilled list holds all 54 cards again, so the checks for missing cards below no
        // longer apply.
        if (match == 26) break;
        EXPECT_EQ(std::count(list.begin(), list.end(), card1), 0);
        // Cards no longer (or never) in the list change nothing.
        receive(serverMessage(3, {{"player1", card1}, {"player2", -1}, {"state", 3}}));
        receive(R"({"server_code":3,"player1":"11","state":3})");
        EXPECT_EQ(player->getCardStack().size(), 52u - 2u * match);
    }
    const std::vector<int32_t>& list = player->getCardStack();
    for (int32_t card = 0; card < 54; ++card) EXPECT_EQ(list[card], card);
}

TEST_F(AIPlayerTest, TextsItDoesNotActOnChangeNothing) {
    seat(1);
    // The opponent, at index 0, is to bet, so this deal schedules nothing and any command in the
    // next five seconds would come from the texts below.
    receive(dealMessage(1, 30, snapshot(40, 41, 3, 2, 0, 0)));
    takeSent();
    const std::string texts[] = {"",
                                 "[1]",
                                 "{\"server_code\":\"4\",\"betting_player\":1,\"action\":0}",
                                 "{\"server_code\":4.5,\"betting_player\":1,\"action\":0}",
                                 R"({"server_code":5,"win_user":1,"state":4})",
                                 R"({"server_code":7})",
                                 R"({"server_code":9,"state":0})",
                                 R"({"server_code":6,"user_index":"0"})",
                                 R"({"server_code":4,"player1_chip":"1","betting_player":null})",
                                 std::string(200, '{')};
    for (const std::string& t : texts) receive(t);
    advance(5);
    EXPECT_EQ(takeSent(), none());
    // The seat message above carried its index as a string, so the player stays at 1. In the same
    // way the quoted chip count leaves 40 and the null leaves betting player 0.
    EXPECT_EQ(player->getMyIndex(), 1);
    EXPECT_EQ(player->getGameState(), kGameStatePlaying);
    const ZBGameInfo& info = player->getGameInfo();
    EXPECT_EQ(info.player1Card, 30);
    EXPECT_EQ(info.player1Chip, 40);
    EXPECT_EQ(info.bettingPlayer, 0);
}
}  // namespace
