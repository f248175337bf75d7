// Feeds the server arbitrary command sequences from its players, interleaved
// with time steps, and checks after every step what must always hold: no
// chip count below zero, 100 chips in every message, every reply empty or
// JSON, and each match dealt once and settled once.
//
// The input: one byte seeding the game's generator (so that the deals, and
// with them an ace or a joker in a folder's hand, vary), then operations of
// one byte each with their arguments: bits 0-2 the kind, bit 3 "claims an
// index of its own choosing" (for kind 7, a raw text: the start command, a
// text sent from inside the next delivery, or one without a sender
// instead), bits 4-7 the player (of three). fuzz_server.dict lists the wire
// words.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>

#include "FuzzFailure.h"
#include "FuzzInput.h"
#include "engine/engine.h"
#include "game/ZBBetLimits.h"
#include "game/ZBJson.h"
#include "game/ZBMemoryServer.h"
#include "game/ZBRemoteCommand.h"

namespace {
constexpr float kFrame = 1.0f / 60.0f;  // seconds per frame
constexpr int kTotalChips = 2 * kStartChips;
constexpr int kPlayers = 3;           // the two seated players and one who joins uninvited
constexpr double kLongestStep = 8.0;  // seconds; the longest server delay is 7 s

using zbfuzz::fail;

// The input, with the server's own ways of reading numbers and texts.
class Input : public FuzzInput {
  public:
    using FuzzInput::FuzzInput;
    // Mostly small numbers around the bet range, now and then a wide one.
    int32_t number() {
        const uint8_t b = byte();
        if (b < 200) return int32_t(b) - 20;
        const uint32_t high = byte();
        const uint32_t low = byte();
        return static_cast<int32_t>(high << 24 | low << 8);
    }
    // A length byte, then that many bytes.
    std::string text() { return bytes(byte()); }
};

// One player's end: checks each message as it arrives and remembers the
// last snapshot it was shown, so honest bets can be made from it.
class Player : public ZBMemoryServerReceiver {
  public:
    void receiveFromServer(std::string message) override {
        check(message);
        // A command sent from inside a delivery, as a client may do.
        if (!armed.empty() && sendNow) {
            const std::string command = std::move(armed);
            armed.clear();
            sendNow(command);
        }
    }

    int32_t index = -1;
    ZBGameInfo seen;
    std::string armed;  // sent at the next delivery
    std::function<void(const std::string&)> sendNow;
    // A seated player that is in the server's list once sees each match as
    // one deal and then one result; one that joined again gets every message
    // once per place in the list, and the count no longer tells.
    bool countsMatches = false;
    int dealsSinceResult = 0;

  private:
    void check(const std::string& message) {
        rapidjson::Document document;
        int32_t code = -1;
        if (!zbjson::parse(message, document) || !zbjson::readInt(document, "server_code", code)) {
            fail("message is not a JSON object with a server code", message);
        }
        if (code == kServerCodeDrawCard || code == kServerCodeTurn ||
            code == kServerCodeMatchResult) {
            checkChips(document, message);
        }
        if (code == kServerCodeUserIndex) zbjson::readInt(document, "user_index", index);
        if (!countsMatches) return;
        if (code == kServerCodeDrawCard && ++dealsSinceResult > 1) fail("dealt twice", message);
        if (code == kServerCodeMatchResult) {
            if (dealsSinceResult != 1) fail("settled twice or never dealt", message);
            dealsSinceResult = 0;
        }
    }

    void checkChips(const rapidjson::Value& document, const std::string& message) {
        int32_t* fields[] = {&seen.player1Chip, &seen.player2Chip, &seen.player1Bet,
                             &seen.player2Bet, &seen.carriedChip};
        const char* keys[] = {"player1_chip", "player2_chip", "player1_bet", "player2_bet",
                              "carried_chip"};
        int64_t sum = 0;
        for (int i = 0; i < 5; ++i) {
            if (!zbjson::readInt(document, keys[i], *fields[i]))
                fail("chip count missing", message);
            if (*fields[i] < 0) fail("negative chip count", message);
            sum += *fields[i];
        }
        if (sum != kTotalChips) fail("chips do not add up to 100", message);
    }
};

void checkReply(const std::string& reply) {
    if (reply.empty()) return;
    rapidjson::Document document;
    if (!zbjson::parse(reply, document) || !document.IsObject()) fail("reply is not JSON", reply);
}

void checkServer(const ZBMemoryServer& server) {
    if (server.getFirstPlayer() == -1) return;  // no match set up yet
    const ZBGameInfo& info = server.getGameInfo();
    const int32_t parts[] = {info.player1Chip, info.player2Chip, info.player1Bet, info.player2Bet,
                             info.carriedChip};
    int64_t sum = 0;
    for (int32_t part : parts) {
        if (part < 0) fail("server holds a negative chip count", "");
        sum += part;
    }
    if (sum != kTotalChips) fail("server chips do not add up to 100", "");
}

void run(engine::Director* director, ZBMemoryServer& server, int frames) {
    for (int i = 0; i < frames; ++i) {
        director->mainLoop(kFrame);
        checkServer(server);
    }
}

// Runs the frames up to and including the next pending step; false when
// nothing is pending.
bool jump(engine::Director* director, ZBMemoryServer& server) {
    const double wait = director->getTimeToNextEvent();
    if (wait > kLongestStep) return false;
    run(director, server, static_cast<int>(std::ceil(wait / kFrame)) + 1);
    return true;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Director* director = engine::Director::getInstance();
    director->reset();
    director->runWithScene(engine::Scene::create());
    director->mainLoop(kFrame);
    ZBMemoryServer* server = ZBMemoryServer::create();
    director->getRunningScene()->addChild(server);
    Input in(data, size);
    srand48(in.byte());

    Player players[kPlayers];
    auto send = [&](int who, const std::string& command) {
        checkReply(server->addCommand(command, &players[who]));
        checkServer(*server);
        const auto& users = server->getUsers();
        if (std::count(users.begin(), users.end(), &players[who]) > 1) {
            players[who].countsMatches = false;
        }
    };
    for (int who = 0; who < kPlayers; ++who)
        players[who].sendNow = [&send, who](const std::string& command) { send(who, command); };
    send(0, ZBRemoteCommand::createCommandAddUser("A"));
    send(1, ZBRemoteCommand::createCommandAddUser("B"));
    players[0].countsMatches = players[1].countsMatches = true;

    while (in.more()) {
        const uint8_t op = in.byte();
        const int who = (op >> 4) % kPlayers;
        Player& p = players[who];
        // A player may claim any index; mostly its own.
        const int32_t claimed = (op & 0x08) && (op & 0x07) != 7 ? in.number() : p.index;
        switch (op & 0x07) {
            case 0:
                send(who, ZBRemoteCommand::createCommandAddUser(in.text()));
                break;
            case 1:
                send(who, ZBRemoteCommand::createCommandResultFirstChoose(claimed, in.number()));
                break;
            case 2:
                send(who, ZBRemoteCommand::createCommandRequestCard(claimed));
                break;
            case 3: {  // an honest bet: the limits of what this player was shown
                const bool top = in.byte() & 1;
                const int32_t coin = top ? ZBBetLimits::getMaxBetCoin(p.seen, p.index)
                                         : ZBBetLimits::getMinBetCoin(p.seen, p.index);
                send(who, ZBRemoteCommand::createCommandBetting(claimed, kBettingBet, coin));
                break;
            }
            case 4: {  // any bet, fold or unlisted action with any amount
                const int32_t action = in.number();
                send(who, ZBRemoteCommand::createCommandBetting(
                              claimed, static_cast<ZBBettingType>(action), in.number()));
                break;
            }
            case 5:
                run(director, *server, in.byte() % 32);
                break;
            case 6:
                jump(director, *server);
                break;
            default:
                if (!(op & 0x08)) {
                    send(who, in.text());
                    break;
                }
                switch (in.byte() % 3) {
                    case 0:
                        send(who, ZBRemoteCommand::createCommandStartFirstChoose());
                        break;
                    case 1:
                        p.armed = in.text();
                        break;
                    default:  // a caller's slip: no sender at all
                        checkReply(server->addCommand(in.text(), nullptr));
                        checkServer(*server);
                        break;
                }
                break;
        }
    }
    // Let every pending step run.
    while (jump(director, *server)) continue;
    director->reset();
    return 0;
}
