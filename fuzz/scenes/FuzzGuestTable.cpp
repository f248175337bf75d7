// Puts a guest's play table on stage, its controller behind it, and hands
// it what the host of a Bluetooth game could send: server messages built
// from any numbers (at the edges of the game's ranges and far past them,
// of the wrong type) and raw texts, mixed with frames and the player's
// taps. Checks what the guest must keep whatever its host sends: the
// table's chip counts within the game's chips after every step; no text
// that puts more than a few nodes and actions on the table at once; and,
// once the table is still, no more nodes and actions than a game of 100
// chips can leave there, so that nothing a host sends piles up.
//
// The input: operations of one byte each with their arguments: bits 0-2
// the kind (0-1 a server message of code byte % 8 with a number for each of
// its members, 2 a raw text, 3-4 frames, 5 to the next pending step, 6 a
// tap, 7 the lost link).
#include <climits>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "FuzzFailure.h"
#include "FuzzInput.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Scene.h"
#include "remote/ZBRemote.h"
#include "scenes/ZBPlayLayer.h"

namespace {
constexpr float kFrame = 1.0f / 60.0f;  // seconds
constexpr double kLongestStep = 10.0;   // seconds; past any of the table's delays
constexpr int kAllChips = 100;
// What a still table holds at most: the layout's pictures and labels, the
// cards, the end window and its particles.
constexpr size_t kMostNodes = 300;
constexpr size_t kMostActions = 300;
// What one text puts on the table at once at most (its coins fly later,
// one at a time).
constexpr size_t kMostPerText = 40;
constexpr double kLongestStill = 120.0;  // seconds of frames to wait for a still table
// Where the player taps: bet, fold, OK, a step up, the choose-first cards.
const engine::Vec2 kTaps[] = {{880, 360}, {200, 360}, {880, 150}, {1000, 400},
                              {340, 960}, {740, 960}, {540, 960}};

using zbfuzz::fail;

class Input : public FuzzInput {
  public:
    using FuzzInput::FuzzInput;
    // A member's value as text: mostly a small number around the game's
    // ranges, now and then a wide one, one at a limit of 32 bits or one of
    // another type.
    std::string value() {
        const uint8_t b = byte();
        if (b < 200) return std::to_string(int(b) - 20);
        switch (b) {
            case 250:
                return "\"5\"";
            case 251:
                return "1.5";
            case 252:
                return "null";
            case 253:
                return "2147483648";
            case 254:
                return std::to_string(INT_MIN);
            case 255:
                return std::to_string(INT_MAX);
            default: {
                const uint32_t high = byte(), low = byte();
                return std::to_string(static_cast<int32_t>(high << 24 | low << 8 | b));
            }
        }
    }
    std::string text() { return bytes(byte()); }
};

// The members each server message carries, by code.
const std::vector<std::vector<const char*>> kMembers = {
    {"joker", "state"},
    {"user_index", "selected_index", "first_player", "state"},
    {"player1", "player2", "stack_card", "player1_chip", "player2_chip", "player1_bet",
     "player2_bet", "betting_player", "carried_chip", "state"},
    {"win_user", "fold_user", "player1", "player2", "player1_chip", "player2_chip", "player1_bet",
     "player2_bet", "betting_player", "action", "carried_chip", "state"},
    {"bet_coin", "bet_player", "player1_chip", "player2_chip", "player1_bet", "player2_bet",
     "betting_player", "action", "carried_chip", "state"},
    {"win_user", "state"},
    {"user_index"},
    {},
};

std::string serverMessage(Input& in) {
    const int code = in.byte() % 8;
    std::string text = "{\"server_code\":" + std::to_string(code) + ",\"server_time\":1";
    if (code == 0) {  // the players' names and seats
        text += ",\"players\":[";
        for (int i = 0, n = in.byte() % 3; i < n; ++i) {
            std::string name;
            for (char c : in.text())  // quotes and backslashes kept out of the way
                name += c == '"' || c == '\\' ? '_' : c;
            text += std::string(i ? "," : "") + "{\"name\":\"" + name +
                    "\",\"index\":" + in.value() + "}";
        }
        text += "]";
    }
    for (const char* key : kMembers[size_t(code)])
        text += ",\"" + std::string(key) + "\":" + in.value();
    return text + "}";
}

// The host's end of the guest's connection: the commands go nowhere.
class HostLink : public ZBRemote {
  public:
    static HostLink* create() {
        auto* link = new HostLink();
        link->autorelease();
        return link;
    }
    void sendToServer(std::string, std::function<void(std::string)>) override {}
    void receiveFromServer(std::string message) override {
        if (observer) observer->onReceiveFromRemote(std::move(message));
    }
};

struct Load {
    size_t nodes = 0, actions = 0;
};
Load loadOf(const engine::Node* node) {
    Load load{1, node->getNumberOfRunningActions()};
    for (const engine::Node* child : node->getChildren()) {
        const Load below = loadOf(child);
        load.nodes += below.nodes;
        load.actions += below.actions;
    }
    return load;
}

void checkCounts(const ZBPlayLayer* table) {
    for (int count : {table->getMyCoin(), table->getFriendCoin(), table->getMyBetCoin(),
                      table->getFriendBetCoin(), table->getTotalBetCoin()}) {
        if (count < 0 || count > kAllChips) fail("a chip count past the game's chips");
    }
}

void run(engine::Director* director, const ZBPlayLayer* table, int frames) {
    for (int i = 0; i < frames; ++i) {
        director->mainLoop(kFrame);
        checkCounts(table);
    }
}

// Hands the text to the guest and checks what it put on the table at once.
void deliver(engine::Director* director, HostLink* host, std::string text) {
    const Load before = loadOf(director->getRunningScene());
    host->receiveFromServer(std::move(text));
    const Load after = loadOf(director->getRunningScene());
    if (after.nodes > before.nodes + kMostPerText) fail("one text put many nodes on the table");
    if (after.actions > before.actions + kMostPerText)
        fail("one text put many actions on the table");
}

// Runs the pending steps until none is due, then checks what stays.
void checkStill(engine::Director* director, const ZBPlayLayer* table) {
    for (double waited = 0; waited < kLongestStill;) {
        const double wait = director->getTimeToNextEvent();
        if (wait > kLongestStep) break;
        const int frames = int(std::ceil(wait / kFrame)) + 1;
        run(director, table, frames);
        waited += frames * kFrame;
    }
    const Load load = loadOf(director->getRunningScene());
    if (load.nodes > kMostNodes) fail("more nodes on a still table than a game leaves there");
    if (load.actions > kMostActions) fail("more actions on a still table than a game runs");
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Director* director = engine::Director::getInstance();
    director->reset();
    director->setDesignResolutionSize(1080, 1920);
    HostLink* host = HostLink::create();
    host->retain();
    director->runWithScene(ZBPlayLayer::createSceneWithRemote(host));
    director->mainLoop(kFrame);
    auto* table = dynamic_cast<ZBPlayLayer*>(director->getRunningScene()->getChildren().at(0));
    if (!table) fail("no play table");
    table->retain();  // read after the last frame too

    Input in(data, size);
    while (in.more()) {
        const uint8_t op = in.byte();
        switch (op % 8) {
            case 0:
            case 1:
                deliver(director, host, serverMessage(in));
                break;
            case 2:
                deliver(director, host, in.text());
                break;
            case 3:
            case 4:
                run(director, table, in.byte() % 64);
                break;
            case 5: {
                const double wait = director->getTimeToNextEvent();
                if (wait <= kLongestStep) run(director, table, int(std::ceil(wait / kFrame)) + 1);
                break;
            }
            case 6:
                director->getEventDispatcher().tap(kTaps[in.byte() % std::size(kTaps)]);
                break;
            default:
                deliver(director, host, "{\"server_code\":7}");
                break;
        }
        checkCounts(table);
    }
    checkStill(director, table);
    director->reset();
    table->release();
    host->release();
    return 0;
}
