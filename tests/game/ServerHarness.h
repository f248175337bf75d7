// Shared pieces of the server tests: a receiver that records what it is sent,
// a server whose match state a test may arrange, and a fixture that opens a
// game between two recorded players.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "game/ZBJson.h"
#include "game/ZBMemoryServer.h"
#include "game/ZBRemoteCommand.h"
#include "support/EngineTest.h"
#include "support/TextHash.h"

namespace zbtest {

// The integer members of a message text (nested values are skipped).
inline std::map<std::string, int32_t> intsOf(const std::string& text) {
    std::map<std::string, int32_t> ints;
    rapidjson::Document document;
    if (!zbjson::parse(text, document) || !document.IsObject()) return ints;
    for (const auto& member : document.GetObject()) {
        if (member.value.IsInt()) ints[member.name.GetString()] = member.value.GetInt();
    }
    return ints;
}

class Recorder : public ZBMemoryServerReceiver {
  public:
    void receiveFromServer(std::string message) override { messages.push_back(message); }
    // Messages received since the last call.
    std::vector<std::string> takeNew() {
        std::vector<std::string> fresh(messages.begin() + taken, messages.end());
        taken = messages.size();
        return fresh;
    }
    std::vector<std::string> messages;
    size_t taken = 0;
};

// Opens up the state a test needs to arrange (which cards lie where).
class TestServer : public ZBMemoryServer {
  public:
    static TestServer* create() { return engine::createAutoreleased<TestServer>(); }
    std::vector<int32_t>& cardStack = table.cardStack;
    ZBGameInfo& gameInfo = table.gameInfo;
    int32_t& joker = table.joker;
    int32_t& pairIndex = table.pairIndex;
    using ZBMemoryServer::initGameInfo;
    using ZBMemoryServer::matchGame;
};

class ServerTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        srand48(7);
        newGame();
    }

    // A fresh scene with a fresh server on it and two players not yet joined.
    void newGame() {
        startScene();
        server = TestServer::create();
        director()->getRunningScene()->addChild(server);
        a = Recorder();
        b = Recorder();
    }
    Recorder& player(int index) { return index == 0 ? a : b; }

    std::string send(int user, const std::string& command) {
        return server->addCommand(command, &player(user));
    }
    void join() {
        send(0, ZBRemoteCommand::createCommandAddUser("A"));
        send(1, ZBRemoteCommand::createCommandAddUser("B"));
        advance(ZBMemoryServer::kChooseFirstDelay);
    }
    // Joins, lays the given cards on top of the stack and lets user first
    // find the joker; the first match is then set up but not dealt.
    void open(int first, std::vector<int32_t> top = {}) {
        join();
        std::copy(top.begin(), top.end(), server->cardStack.begin());
        send(first, ZBRemoteCommand::createCommandResultFirstChoose(first, server->joker));
        advance(ZBMemoryServer::kChooseResultDelay);
    }
    void requestBoth() {
        send(0, ZBRemoteCommand::createCommandRequestCard(0));
        send(1, ZBRemoteCommand::createCommandRequestCard(1));
    }
    void deal() {
        requestBoth();
        advance(ZBMemoryServer::kDealDelay);
    }
    std::string bet(int user, int coin) {
        return send(user, ZBRemoteCommand::createCommandBetting(user, kBettingBet, coin));
    }
    std::string fold(int user) {
        return send(user, ZBRemoteCommand::createCommandBetting(user, kBettingFold, 0));
    }
    // Sets the chips in hand before a deal; the antes of 1 stay in the pot.
    void setChips(int32_t chip1, int32_t chip2) {
        server->gameInfo.player1Chip = chip1;
        server->gameInfo.player2Chip = chip2;
    }

    TestServer* server = nullptr;
    Recorder a, b;
};

}  // namespace zbtest
