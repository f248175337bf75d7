#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "PlayerTestSupport.h"
#include "player/ZBGameController.h"
#include "player/ZBGameControllerDeleagete.h"
#include "remote/ZBRemote.h"

using zbtest::dealMessage;
using zbtest::serverMessage;
using zbtest::snapshot;

namespace {
std::string text(const ZBGameInfo& i) {
    // Ten numbers of up to 11 characters and 17 characters of punctuation make 127, so the buffer
    // is just large enough with its closing zero. One more field would need a larger one or be cut
    // off.
    char buffer[128];
    std::snprintf(buffer, sizeof(buffer), "[%d %d %d | %d %d | %d %d | %d %d %d]", i.player1Card,
                  i.player2Card, i.stackCard, i.player1Chip, i.player2Chip, i.player1Bet,
                  i.player2Bet, i.carriedChip, i.bettingPlayer, i.action);
    return buffer;
}

// Writes every presentation call down as one line.
class RecordingDelegate : public ZBGameControllerDeleagete {
  public:
    void showChooseFirst(int joker) override { add("chooseFirst " + std::to_string(joker)); }
    void showPlayerName(std::string mine, std::string theirs) override {
        add("names " + mine + "/" + theirs);
    }
    void showChooseResult(int user, int selected) override {
        add("chooseResult " + std::to_string(user) + " " + std::to_string(selected));
    }
    void showDrawCard(ZBGameInfo info) override { add("draw " + text(info)); }
    // The flag is written as 0 or 1, the same form the expected text gets from its %d.
    void showMatchResult(ZBGameInfo info, int win, bool aceFold, int fold) override {
        add("match " + text(info) + " win " + std::to_string(win) + " ace " +
            std::to_string(aceFold) + " fold " + std::to_string(fold));
    }
    void showTurn(ZBGameInfo info, int player, int coin) override {
        add("turn " + text(info) + " by " + std::to_string(player) + " coin " +
            std::to_string(coin));
    }
    void showDisconnect() override { add("disconnect"); }

    std::vector<std::string> calls;

  private:
    void add(std::string call) { calls.push_back(std::move(call)); }
};

// Keeps every command it is given; no server behind it.
class CommandLog : public ZBRemote {
  public:
    // The callback is dropped, so no command gets a reply; a test plays the server's part itself
    // through receiveFromServer.
    void sendToServer(std::string command, std::function<void(std::string)>) override {
        sent.push_back(std::move(command));
    }
    void receiveFromServer(std::string message) override {
        // Before an observer has registered, a message goes nowhere.
        if (observer) observer->onReceiveFromRemote(std::move(message));
    }
    std::vector<std::string> sent;
};

class GameControllerTest : public ::testing::Test {
  protected:
    // A controller that has been told it is user myIndex.
    void seat(int myIndex) { receive(serverMessage(6, {{"user_index", myIndex}})); }
    void receive(const std::string& message) { remote.receiveFromServer(message); }
    // An empty record gives an empty text, so a missing call shows as a failed comparison and not
    // as a read from an empty vector.
    std::string lastCall() const { return screen.calls.empty() ? "" : screen.calls.back(); }

    // The order of these members matters: the controller holds pointers to the other two, so it is
    // built last and destroyed first.
    RecordingDelegate screen;
    CommandLog remote;
    ZBGameController controller{&screen, &remote};
};

// Building the controller hooks it to the remote, but the first command waits for gameInit.
TEST_F(GameControllerTest, ConstructionRegistersAndSendsNothing) {
    EXPECT_EQ(remote.getObserver(), &controller);
    EXPECT_TRUE(remote.sent.empty());
    EXPECT_EQ(controller.getGameState(), kGameStateNone);
    EXPECT_FALSE(controller.isFirst());
}

TEST_F(GameControllerTest, CommandsCarryTheServersIndexForThePlayer) {
    // Sent before the seat is known, so this command names the user where the later ones carry the
    // index.
    controller.gameInit();
    seat(1);
    controller.gameChooseFirst(1);
    controller.gameRequestCard();
    controller.gameBetting(kBettingBet, 5);
    controller.gameBetting(kBettingFold, 0);
    // Fragments in the order of the calls above; a bet is action 1 and a fold action 0. The
    // closing braces are part of the match, so an extra member at the end would be noticed.
    const std::string expected[] = {
        R"("command":"a_u",)", R"({"user_index":1,"selected":1})", R"({"user_index":1})",
        R"({"user_index":1,"action":1,"coin":5})", R"({"user_index":1,"action":0,"coin":0})"};
    // The loop takes its length from the commands sent and indexes expected with it, so the test
    // has to stop here if the numbers differ.
    ASSERT_EQ(remote.sent.size(), std::size(expected));
    for (size_t i = 0; i < remote.sent.size(); ++i)
        EXPECT_NE(remote.sent[i].find(expected[i]), std::string::npos) << remote.sent[i];
    EXPECT_NE(remote.sent[0].find(R"("params":{"user_id":"Player"})"), std::string::npos);
}

TEST_F(GameControllerTest, BetLimitsFollowTheSnapshotOfEitherSeat) {
    struct Case {
        const char* situation;
        int myIndex;
        ZBGameInfo info;
        int min, max;
    };
    // The minimum is what the opponent has bet beyond the player: 6 - 1 = 5. The maximum is the
    // player's chips or that gap plus the opponent's chips, whichever is less: 5 + 10 = 15 against
    // 20. Level bets ask for 1 chip at the opening, with antes of 1 or with none, but for 0 at 3
    // each. The maximum also caps the minimum: 3 chips against a call of 5 give 3 and 3.
    const Case cases[] = {
        {"opening antes cancel out", 0, snapshot(49, 30, 1, 1), 1, 30},
        {"opening antes, other seat", 1, snapshot(49, 30, 1, 1), 1, 30},
        {"carried pot, no antes", 1, snapshot(48, 48, 0, 0, 4), 1, 48},
        {"opponent bet 5 more", 0, snapshot(20, 10, 1, 6), 5, 15},
        {"opponent bet 5 more, other seat", 1, snapshot(10, 20, 6, 1), 5, 15},
        {"call larger than the stack", 0, snapshot(3, 10, 1, 6), 3, 3},
        {"opponent has no chips", 0, snapshot(20, 0, 4, 4), 0, 0},
        {"opponent has no chips, pot carried", 1, snapshot(0, 30, 0, 0, 6), 0, 0},
        {"level bets without antes", 1, snapshot(20, 20, 3, 3), 0, 20},
    };
    for (const Case& c : cases) {
        seat(c.myIndex);
        // Each deal replaces the chips and bets of the case before, so the cases do not depend on
        // their order.
        receive(dealMessage(c.myIndex, 20, c.info));
        EXPECT_EQ(controller.getMinBetCoin(), c.min) << c.situation;
        EXPECT_EQ(controller.getMaxBetCoin(), c.max) << c.situation;
    }
}

TEST_F(GameControllerTest, DealShowsOnlyTheOpponentsCard) {
    for (int myIndex : {0, 1}) {
        seat(myIndex);
        // Even a deal that names the player's own card must not reveal it.
        receive(serverMessage(2, {{"player1", 40},
                                  {"player2", 41},
                                  {"stack_card", 50},
                                  {"player1_chip", 48},
                                  {"player2_chip", 47},
                                  {"player1_bet", 1},
                                  {"player2_bet", 1},
                                  {"betting_player", 1},
                                  {"carried_chip", 0},
                                  {"action", 1}}));
        const ZBGameInfo& info = controller.getGameInfo();
        // The first pass left 41 in the snapshot. The second, from the other seat, must cover it
        // with -1 again while it shows 40.
        EXPECT_EQ(info.player1Card, myIndex == 0 ? -1 : 40);
        EXPECT_EQ(info.player2Card, myIndex == 0 ? 41 : -1);
        EXPECT_EQ(lastCall(), "draw " + text(info));
        // Skips the cards and the stack and compares the rest. The last 0 is the action: the 1 in
        // the deal is not taken over, while the betting player of 1 is.
        EXPECT_EQ(text(info).substr(text(info).find('|')), "| 48 47 | 1 1 | 0 1 0]");
    }
}

TEST_F(GameControllerTest, ChooseFirstIsShownOnceWithNamesFirst) {
    seat(1);
    receive(R"({"server_code":1,"user_index":0,"selected_index":0,"first_player":1,"state":2})");
    EXPECT_TRUE(screen.calls.empty()) << "a result before the offer is not shown";
    // The opponent is listed first here. Names go by index and not by place in the list, so user 1
    // gets Player as its own.
    receive(R"({"server_code":0,"players":[{"name":"CPU","index":0},{"name":"Player","index":1}],)"
            R"("joker":1,"state":1})");
    EXPECT_EQ(controller.getGameState(), kGameStateChooseFirst);
    receive(R"({"server_code":1,"user_index":0,"selected_index":1,"first_player":0,"state":2})");
    EXPECT_FALSE(controller.isFirst());
    EXPECT_EQ(controller.getGameState(), kGameStatePlaying);
    receive(R"({"server_code":1,"user_index":1,"selected_index":0,"first_player":1,"state":2})");
    EXPECT_TRUE(controller.isFirst()) << "a repeated result still moves the first player";
    // Four messages leave three lines: the offer gives the names and the choice, the first result
    // after it gives one, and the early and the repeated result give none.
    EXPECT_EQ(screen.calls,
              (std::vector<std::string>{"names Player/CPU", "chooseFirst 1", "chooseResult 0 1"}));
}

TEST_F(GameControllerTest, MatchResultFlagsOnlyAFoldHoldingAnAce) {
    struct Case {
        const char* situation;
        int action, foldUser, winUser, card1, card2;
        bool aceFold, first;
    };
    // Cards 14, 27, 40 and 53 are aces, the last of each run of 13 that starts at 2; 13 is a king
    // and 0 a joker. User 2 is nobody. The flag needs action 1, a real folder and an ace in the
    // folder's own hand, so 7 folded against 14 does not set it, and neither do two aces with
    // fold_user 2.
    const Case cases[] = {
        {"user 0 folds an ace", 1, 0, 1, 40, 7, true, true},
        {"user 1 folds an ace", 1, 1, 0, 7, 53, true, false},
        {"the ace is the winner's", 1, 0, 1, 7, 14, false, true},
        {"fold holding a king", 1, 1, 0, 7, 13, false, false},
        {"joker fold wins for the folder", 1, 1, 1, 27, 0, false, true},
        {"showdown of two aces", 2, 2, 2, 14, 27, false, false},
        {"fold without a folder", 1, 2, 0, 14, 14, false, false},
    };
    seat(1);
    for (const Case& c : cases) {
        // Starts from 40 chips and 5 bet on each side, so the result has to replace both to show
        // 50 and 0.
        receive(dealMessage(1, c.card1, snapshot(40, 40, 5, 5, 0, 1)));
        receive(serverMessage(3, {{"win_user", c.winUser},
                                  {"fold_user", c.foldUser},
                                  {"player1", c.card1},
                                  {"player2", c.card2},
                                  {"player1_chip", 50},
                                  {"player2_chip", 50},
                                  {"player1_bet", 0},
                                  {"player2_bet", 0},
                                  {"betting_player", 0},
                                  {"action", c.action},
                                  {"carried_chip", 0},
                                  {"state", 3}}));
        // The betting player stays at the deal's 1 although the result says 0: a match result does
        // not move the turn.
        ZBGameInfo expected = snapshot(50, 50, 0, 0, 0, 1);
        expected.player1Card = c.card1;
        expected.player2Card = c.card2;
        expected.action = c.action;
        char tail[64];
        std::snprintf(tail, sizeof(tail), " win %d ace %d fold %d", c.winUser, c.aceFold,
                      c.foldUser);
        EXPECT_EQ(lastCall(), "match " + text(expected) + tail) << c.situation;
        // The first player follows the winner. The player is user 1, so only win_user 1 makes it
        // first, and the draw takes that away again after the joker case gave it.
        EXPECT_EQ(controller.isFirst(), c.first) << c.situation;
        EXPECT_EQ(controller.getGameState(), kGameStateMatchResult);
    }
}

TEST_F(GameControllerTest, ResultStateLastsThroughTheDealUntilTheFirstTurn) {
    seat(0);
    receive(serverMessage(3, {{"win_user", 0}, {"fold_user", 2}, {"action", 2}, {"state", 3}}));
    receive(dealMessage(0, 30, snapshot(48, 48, 1, 1)));
    // A deal leaves the state alone, so the result state holds until a turn brings state 2.
    EXPECT_EQ(controller.getGameState(), kGameStateMatchResult);
    receive(serverMessage(4, {{"bet_coin", 3},
                              {"bet_player", 0},
                              {"player1_chip", 45},
                              {"player2_chip", 48},
                              {"player1_bet", 4},
                              {"player2_bet", 1},
                              {"betting_player", 1},
                              {"action", 0},
                              {"carried_chip", 0},
                              {"state", 2}}));
    EXPECT_EQ(controller.getGameState(), kGameStatePlaying);
    // The bet of 3 takes the chips from 48 to 45 and the bet from 1 to 4. A turn names no cards,
    // so the opponent's 30 is kept from the deal.
    ZBGameInfo expected = snapshot(45, 48, 4, 1, 0, 1);
    expected.player2Card = 30;
    EXPECT_EQ(lastCall(), "turn " + text(expected) + " by 0 coin 3");
}

TEST_F(GameControllerTest, FinishIsQuietAndDisconnectIsShown) {
    // No seat has been given here: neither the finish nor the disconnect depends on one.
    receive(serverMessage(5, {{"win_user", 1}, {"state", 4}}));
    EXPECT_TRUE(screen.calls.empty());
    EXPECT_EQ(controller.getWinUser(), 1);
    EXPECT_EQ(controller.getGameState(), kGameStateFinish);
    receive(R"({"server_code":7})");
    EXPECT_EQ(screen.calls, std::vector<std::string>{"disconnect"});
}

TEST_F(GameControllerTest, TextsThatAreNotServerMessagesAreDropped) {
    seat(0);
    receive(dealMessage(0, 30, snapshot(48, 47, 1, 1)));
    const std::string before = text(controller.getGameInfo());
    // In turn: text that is no JSON, JSON that is no object, a missing code, codes that are no
    // whole 32-bit number (2147483648 is one past the largest), codes outside 0 to 7, a byte that
    // is not UTF-8, and arrays nested 100 deep. Where a text has state 3, acting on it would show
    // in the game state checked below.
    const std::string texts[] = {"",
                                 "{",
                                 "[]",
                                 "null",
                                 "42",
                                 R"("server_code")",
                                 R"({"state":3})",
                                 R"({"server_code":"4","state":3})",
                                 R"({"server_code":4.0,"state":3})",
                                 R"({"server_code":null,"state":3})",
                                 R"({"server_code":2147483648,"state":3})",
                                 R"({"server_code":8,"state":3})",
                                 R"({"server_code":-1,"state":3})",
                                 "{\"server_code\":4,\"bet_player\":\"\xff\"}",
                                 std::string(100, '[') + std::string(100, ']')};
    for (const std::string& t : texts) receive(t);
    // The one call is the draw from the deal above.
    EXPECT_EQ(screen.calls.size(), 1u);
    EXPECT_EQ(text(controller.getGameInfo()), before);
    EXPECT_EQ(controller.getGameState(), kGameStateNone);
}

TEST_F(GameControllerTest, MembersOfTheWrongTypeLeaveTheirFieldsAlone) {
    seat(0);
    receive(dealMessage(0, 30, snapshot(48, 47, 1, 1)));
    // The members of the right type still make a bet of 3 from user 1's 47.
    receive(R"({"server_code":4,"bet_coin":3,"bet_player":1,"player1_chip":"7",)"
            R"("player2_chip":44,"player1_bet":null,"player2_bet":4,"betting_player":[0],)"
            R"("action":true,"carried_chip":4294967296,"state":"2"})");
    ZBGameInfo expected = snapshot(48, 44, 1, 4);
    expected.player2Card = 30;
    EXPECT_EQ(lastCall(), "turn " + text(expected) + " by 1 coin 3");
    EXPECT_EQ(controller.getGameState(), kGameStateNone);

    receive(R"({"server_code":0,"players":[{"name":1,"index":1},{"name":"X"},7],"joker":"1"})");
    receive(R"({"server_code":0,"players":{"name":"Y","index":1}})");
    EXPECT_EQ(screen.calls[2], "names Player/");
    EXPECT_EQ(screen.calls[3], "chooseFirst 0");
    receive(R"({"server_code":6,"user_index":"1"})");
    EXPECT_EQ(controller.getMyIndex(), 0);
}
}  // namespace
