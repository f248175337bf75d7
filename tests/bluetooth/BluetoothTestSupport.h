// Shared pieces of the Bluetooth tests: a stand-in for the Java activity
// that records every call, an observer that writes every event down, a
// counting table for a game controller, and a fixture that leaves the hub
// and the Java bridge as it found them.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "bluetooth/BTObserver.h"
#include "bluetooth/VekBluetoothManager.h"
#include "engine/JavaBridge.h"
#include "platform/JavaActivity.h"
#include "player/ZBGameControllerDeleagete.h"
#include "support/EngineTest.h"

namespace zbtest {

// This device (the fake Java side's address) and two peers.
constexpr const char* kMe = "00:11:22:33:44:55";
constexpr const char* kPeer = "66:77:88:99:AA:BB";
constexpr const char* kOther = "12:34:56:78:9A:BC";

inline engine::JavaMethodRegistry& javaRegistry() {
    return static_cast<engine::JavaMethodRegistry&>(engine::JavaBridge::getInstance());
}

// Answers every Bluetooth method of the activity; each call is written down
// as "method(arg)" in calls, and the texts sent are kept in sent. Opening a
// room or a search and closing set the state the Java side reports.
class FakeJavaSide {
  public:
    FakeJavaSide() {
        // Opening and closing move the state as the Java side's does.
        const std::pair<const char*, int> voids[] = {
            {"openHost", 1}, {"openGuest", 2}, {"openClose", 0}, {"block", -1}, {"unblock", -1}};
        for (const auto& [name, state] : voids) {
            const int next = state;
            add(name, "()V", [this, next](const engine::JavaArguments&) {
                if (next >= 0) javaState = next;
                if (next == 0) serverAddress.clear();
                return engine::JavaValue{};
            });
        }
        const char* texts[] = {"setBluetoothName", "connectToServer", "sendToAllBTMessage"};
        for (const char* name : texts) {
            const std::string method = name;
            add(name, "(Ljava/lang/String;)V", [this, method](const engine::JavaArguments& args) {
                if (method == "sendToAllBTMessage") {
                    sent.push_back(args.at(0));
                    if (onSend) onSend(args.at(0));
                }
                return engine::JavaValue{};
            });
        }
        add("getMyAddress", "()Ljava/lang/String;",
            [this](const engine::JavaArguments&) { return engine::JavaValue{myAddress}; });
        add("getServerAddress", "()Ljava/lang/String;",
            [this](const engine::JavaArguments&) { return engine::JavaValue{serverAddress}; });
        add("getBluetoothName", "()Ljava/lang/String;",
            [this](const engine::JavaArguments&) { return engine::JavaValue{name}; });
        add("getBTState", "()I",
            [this](const engine::JavaArguments&) { return engine::JavaValue{javaState}; });
    }
    ~FakeJavaSide() { javaRegistry().clear(); }

    std::vector<std::string> takeCalls() {
        std::vector<std::string> taken;
        taken.swap(calls);
        return taken;
    }

    std::vector<std::string> calls;
    std::vector<std::string> sent;
    // Runs for each text sent, after it has been kept.
    std::function<void(const std::string&)> onSend;
    std::string myAddress = kMe;
    std::string serverAddress;
    std::string name = "Phone";
    int javaState = 0;

  private:
    void add(const char* method, const char* signature, engine::JavaMethodRegistry::Method fn) {
        const std::string name = method, sig = signature;
        javaRegistry().registerStaticMethod(
            zanbeck::kJavaActivityClass, method, signature,
            [this, name, sig, fn](const engine::JavaArguments& args) {
                calls.push_back(name + (args.empty() ? "" : "(" + args.at(0) + ")") + " " + sig);
                return fn(args);
            });
    }
};

// Writes each event down as one line, prefixed with the observer's label.
class RecordingObserver : public BTObserver {
  public:
    RecordingObserver(std::vector<std::string>& log, std::string label)
        : log(log), label(std::move(label)) {}

    void onDiscoverAvailableServer(const std::string& n, const std::string& a) override {
        add("found " + n + " " + a);
    }
    void onDiscoverUnAvailableServer(const std::string& a) override { add("gone " + a); }
    void onConnectedToServer(const std::string& a, const std::string& b) override {
        add("connected " + a + " " + b);
    }
    void onConnectedFromClient(const std::string& n, const std::string& a) override {
        add("joined " + n + " " + a);
    }
    void onFailToConnectToServer(const std::string& a) override { add("failed " + a); }
    void onDisconnected(const std::string& n, const std::string& a) override {
        add("disconnected " + n + " " + a);
    }
    void onRecievedMessage(const std::string& n, const std::string& a,
                           const std::string& m) override {
        add("message " + n + " " + a + " " + m);
        if (onMessage) onMessage();
    }
    void onError() override { add("error"); }

    // Runs inside onRecievedMessage, after it has been written down.
    std::function<void()> onMessage;

  private:
    void add(const std::string& line) { log.push_back(label + ": " + line); }

    std::vector<std::string>& log;
    std::string label;
};

// A table for a game controller that counts only what the Bluetooth tests
// look at: the choose-first offers and the disconnects.
class CountingTable : public ZBGameControllerDeleagete {
  public:
    void showChooseFirst(int) override { ++offers; }
    void showPlayerName(std::string, std::string) override {}
    void showChooseResult(int, int) override {}
    void showDrawCard(ZBGameInfo) override {}
    void showMatchResult(ZBGameInfo, int, bool, int) override {}
    void showTurn(ZBGameInfo, int, int) override {}
    void showDisconnect() override { ++disconnects; }
    int offers = 0;
    int disconnects = 0;
};

// Bluetooth as a lobby finds it when it is entered: the state and the host's
// address the Java side reports and, with room, the hub still holding the
// room of host kPeer and this guest. The calls made before are dropped.
inline void setUpBluetoothBeforeEntering(FakeJavaSide& java, int javaState, bool room,
                                         const char* serverAddress) {
    VekBluetoothManager* hub = VekBluetoothManager::sharedBluetoothManager();
    hub->getClientArray().clear();
    if (room) {
        hub->addClient("Host", kPeer, kTagTypeServer, "1.2");
        hub->addClient("Phone", kMe, kTagTypeClient, "1.0");
    }
    java.javaState = javaState;
    java.serverAddress = serverAddress;
    java.takeCalls();
}

class BluetoothTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        VekBluetoothManager::setLanguage("en");
        hub()->getClientArray().clear();
    }
    void TearDown() override {
        hub()->getClientArray().clear();
        VekBluetoothManager::setLanguage("en");
        EngineTest::TearDown();
    }
    VekBluetoothManager* hub() { return VekBluetoothManager::sharedBluetoothManager(); }

    FakeJavaSide java;
    std::vector<std::string> log;
};

}  // namespace zbtest
