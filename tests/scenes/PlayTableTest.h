// Fixture for the play table: a play scene on a connection the test plays
// the server for, server messages written from a few numbers, and the
// commands the table sent with the game time they left at.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "100VEK/VEKMenuItem.h"
#include "SceneTest.h"
#include "player/PlayerTestSupport.h"
#include "player/ZBGameController.h"
#include "remote/ZBRemote.h"
#include "scenes/ZBBetLayer.h"
#include "scenes/ZBCard.h"
#include "scenes/ZBPlayLayer.h"
#include "scenes/ZBWindowLayer.h"

namespace zbtest {

// Keeps every command with the game time it was sent at; the test delivers
// the server's messages.
class ScriptedRemote : public ZBRemote {
  public:
    struct Command {
        std::string text;
        double time;
    };
    static ScriptedRemote* create() {
        auto* remote = new ScriptedRemote();
        remote->autorelease();
        return remote;
    }
    void sendToServer(std::string command, std::function<void(std::string)> reply) override {
        sent.push_back({command, engine::Director::getInstance()->getTotalTime()});
        if (reply) reply("{\"result_code\":200}");
    }
    void receiveFromServer(std::string message) override {
        if (observer) observer->onReceiveFromRemote(message);
    }
    std::vector<Command> named(const std::string& name) const {
        std::vector<Command> found;
        for (const Command& c : sent)
            if (commandName(c.text) == name) found.push_back(c);
        return found;
    }

    std::vector<Command> sent;
};

class PlayTableTest : public SceneTest {
  protected:
    static constexpr int kMe = 1;  // as in a game against the computer
    static constexpr int kThem = 0;

    // A fresh table for the next case of a table of cases.
    void restart() {
        TearDown();
        SetUp();
    }

    void SetUp() override {
        SceneTest::SetUp();
        remote = ScriptedRemote::create();
        remote->retain();
        director()->runWithScene(ZBPlayLayer::createSceneWithRemote(remote, opponent, services));
        frame();
        layer = dynamic_cast<ZBPlayLayer*>(director()->getRunningScene()->getChildren().at(0));
        ASSERT_TRUE(layer);
        receive(serverMessage(6, {{"user_index", kMe}}));
    }
    void TearDown() override {
        SceneTest::TearDown();
        remote->release();
    }

    void receive(const std::string& message) { remote->receiveFromServer(message); }
    double now() { return director()->getTotalTime(); }

    void offer(int joker) {
        receive(
            "{\"server_code\":0,\"players\":[{\"name\":\"CPU\",\"index\":0},"
            "{\"name\":\"Player\",\"index\":1}],\"joker\":" +
            std::to_string(joker) + ",\"state\":1}");
    }
    void chooseResult(int picker, int selected, int first) {
        receive(serverMessage(1, {{"user_index", picker},
                                  {"selected_index", selected},
                                  {"first_player", first},
                                  {"state", 2}}));
    }
    // Through the choose-first cards to the laid-out stack.
    void toTable(int first) {
        offer(0);
        chooseResult(kThem, first == kThem ? 0 : 1, first);
        advance(3.0);
    }
    // A deal to the player; the opponent's card is shown to him.
    void deal(const ZBGameInfo& info, int opponentCard = kCardClubs2) {
        receive(dealMessage(kMe, opponentCard, info));
    }
    void turn(const ZBGameInfo& info, int betPlayer, int coin) {
        receive(serverMessage(4, {{"bet_coin", coin},
                                  {"bet_player", betPlayer},
                                  {"player1_chip", info.player1Chip},
                                  {"player2_chip", info.player2Chip},
                                  {"player1_bet", info.player1Bet},
                                  {"player2_bet", info.player2Bet},
                                  {"betting_player", info.bettingPlayer},
                                  {"action", info.action},
                                  {"carried_chip", info.carriedChip},
                                  {"state", 2}}));
    }
    void matchResult(const ZBGameInfo& info, int winUser, int foldUser) {
        receive(serverMessage(3, {{"win_user", winUser},
                                  {"fold_user", foldUser},
                                  {"player1", info.player1Card},
                                  {"player2", info.player2Card},
                                  {"player1_chip", info.player1Chip},
                                  {"player2_chip", info.player2Chip},
                                  {"player1_bet", 0},
                                  {"player2_bet", 0},
                                  {"betting_player", info.bettingPlayer},
                                  {"action", info.action},
                                  {"carried_chip", info.carriedChip},
                                  {"state", 3}}));
    }
    void finish(int winUser) { receive(serverMessage(5, {{"win_user", winUser}, {"state", 4}})); }

    // Runs frames until pred holds (checked after each frame) or the limit
    // passes; the seconds it took, or -1.
    double secondsUntil(const std::function<bool()>& pred, double limit = 30) {
        const double start = now();
        while (now() - start < limit) {
            frame();
            if (pred()) return now() - start;
        }
        return -1;
    }

    // The controls, where a finger finds them.
    void tapBet() { tap(engine::Vec2(880, 360)); }
    void tapFold() { tap(engine::Vec2(200, 360)); }
    void tapHelp() { tap(engine::Vec2(980, 1840)); }
    void tapOk() { tap(engine::Vec2(880, 150)); }
    void tapCancel() { tap(engine::Vec2(200, 150)); }
    void tapStepUp() { tap(engine::Vec2(1000, 400)); }

    // A tap on the middle of the node.
    void tapNode(const engine::Node* node) {
        const engine::Size size = node->getContentSize();
        tap(node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2)));
    }

    // Windows on the table, in the order they were added.
    std::vector<ZBWindowLayer*> windows() const {
        std::vector<ZBWindowLayer*> found;
        for (engine::Node* child : layer->getChildren())
            if (auto* w = dynamic_cast<ZBWindowLayer*>(child)) found.push_back(w);
        return found;
    }
    // Labels on the table showing the text.
    int labelsShowing(const std::string& text) const {
        int n = 0;
        for (engine::Node* child : layer->getChildren())
            if (auto* l = dynamic_cast<engine::Label*>(child); l && l->getString() == text) ++n;
        return n;
    }

    ScriptedRemote* remote = nullptr;
    ZBPlayLayer* layer = nullptr;
    std::string opponent;  // the table's statistics key; set before SetUp
    ZBServices services;   // what the platform lends the table; set before SetUp
};

}  // namespace zbtest
