// Fixtures for the lobby's screens: the drawing fixture with the generated
// pictures, a clean room list, and the lobby on stage over a title scene,
// pressed with taps at its design points; with the recording Java side
// (LobbyTest) or with a radio of the test's choosing.
#pragma once

#include <string>
#include <vector>

#include "../bluetooth/BluetoothTestSupport.h"
#include "../scenes/SceneTest.h"
#include "bluetooth/BluetoothCode.h"
#include "bluetooth/VekBluetoothManager.h"
#include "lobby/BTClientListLayer.h"
#include "lobby/BTPopupLayer.h"
#include "lobby/BTServerListLayer.h"
#include "lobby/BluetoothSetting.h"
#include "scenes/ZBTopLayer.h"

namespace zbtest {

// Where a player taps, in design points.
namespace at {
const engine::Vec2 kBluetoothGame(540, 660);  // on the title
const engine::Vec2 kHost(540, 895), kGuest(540, 645), kStart(540, 250), kClose(980, 1800);
const engine::Vec2 kNameBox(540, 1350);
// Host list rows (from the top) and its close button.
const engine::Vec2 kHostRow0(523, 907), kHostRow1(523, 721), kHostListClose(950, 1080);
// The room rows' buttons (from the top).
const engine::Vec2 kRoomButton0(929, 1334), kRoomButton1(929, 1078);
const engine::Vec2 kPopupOK(310, 620), kPopupCancel(770, 620);
}  // namespace at

const char* const kFirstScreen = "hosts 0 room 0 host 1+ guest 1+ start 0- plate 1 box 1+ prompt 1";
// Start shows on the host screen, and takes a press once a guest has joined.
const char* const kHostScreen = "hosts 0 room 1 host 0- guest 0- start 1- plate 0 box 0+ prompt 0";
const char* const kHostWithGuest =
    "hosts 0 room 1 host 0- guest 0- start 1+ plate 0 box 0+ prompt 0";
const char* const kGuestScreen = "hosts 1 room 0 host 0- guest 0- start 0- plate 1 box 1- prompt 0";
const char* const kGuestRoom = "hosts 0 room 1 host 0- guest 0- start 0- plate 0 box 0- prompt 0";

class LobbyStageTest : public SceneTest {
  protected:
    // What the screen shows: the lists, the buttons (+ enabled), the name
    // plate, the name box (+ enabled) and the prompt.
    std::string screen() {
        BluetoothSetting* l = lobby();
        if (!l) return "no lobby";
        const auto on = [](const engine::Node* n) { return n && n->isVisible() ? "1" : "0"; };
        const auto item = [&](const engine::MenuItem* i) {
            return std::string(on(i)) + (i->isEnabled() ? "+" : "-");
        };
        return std::string("hosts ") + on(l->getServerList()) + " room " + on(l->getClientList()) +
               " host " + item(l->getHostMenuItem()) + " guest " + item(l->getGuestMenuItem()) +
               " start " + item(l->getStartMenuItem()) + " plate " +
               on(l->getChildByTag(BluetoothSetting::kTagNamePlate)) + " box " +
               on(l->getNameBox()) + (l->getNameBox()->isEnabled() ? "+" : "-") + " prompt " +
               on(l->getChildByTag(BluetoothSetting::kTagNamePrompt));
    }

    // The press animation takes 0.1 s: six frames.
    static constexpr int kPressFrames = 6;

    void SetUp() override {
        SceneTest::SetUp();
        VekBluetoothManager::setLanguage("en");
        hub()->getClientArray().clear();
    }
    void TearDown() override {
        SceneTest::TearDown();
        hub()->getClientArray().clear();
        VekBluetoothManager::setLanguage("en");
    }
    static VekBluetoothManager* hub() { return VekBluetoothManager::sharedBluetoothManager(); }

    // The title, then its Bluetooth Game button: the lobby with the game's
    // own start callback, on stage.
    BluetoothSetting* openFromTitle() {
        ZBTopLayer::commandStart();
        frame();
        pressAt(at::kBluetoothGame);
        return lobby();
    }
    // A lobby with the given callback over an empty scene, on stage.
    BluetoothSetting* openLobby(std::function<void()> callback) {
        startScene();
        director()->pushScene(BluetoothSetting::scene(std::move(callback)));
        frame();
        return lobby();
    }
    // The lobby on the running scene, or null.
    BluetoothSetting* lobby() {
        engine::Scene* scene = director()->getRunningScene();
        if (!scene || scene->getChildren().empty()) return nullptr;
        return dynamic_cast<BluetoothSetting*>(scene->getChildren().at(0));
    }
    // A tap, then the frames of the press animation: the press has acted.
    void pressAt(engine::Vec2 point) {
        tap(point);
        frames(kPressFrames + 1);
    }
    BTPopupLayer* popup() {
        return lobby()
                   ? dynamic_cast<BTPopupLayer*>(lobby()->getChildByTag(BTPopupLayer::kTagPopup))
                   : nullptr;
    }
    static std::string code(kTagBluetoothCommandType type, kTagBluetoothCode code,
                            const std::string& payload = " ") {
        return BluetoothCode::makeCode(type, code, payload);
    }
    // The member list a host sends with one guest.
    static std::string roomList(const std::string& host, const std::string& guest) {
        return "10|1000|Host|" + host + "|0|1.2|Guest|" + guest + "|1|1.0|";
    }
    // The room as the hub holds it: "name address" per member.
    static std::vector<std::string> room() {
        std::vector<std::string> members;
        for (const BTClientInfo* m : hub()->getClientArray())
            members.push_back(m->getClientName()->getString() + " " +
                              m->getClientAddress()->getString());
        return members;
    }
    size_t hostRows() { return lobby()->getServerList()->getServerArray().size(); }
};

class LobbyTest : public LobbyStageTest {
  protected:
    // The texts sent since the last call.
    std::vector<std::string> takeSent() {
        std::vector<std::string> taken;
        taken.swap(java.sent);
        return taken;
    }
    // The host screen with the guest Tab (kPeer) in the room.
    void hostWithGuest() {
        pressAt(at::kHost);
        hub()->connectedFromClient("Tab", kPeer);
        java.takeCalls();
        takeSent();
    }
    // The guest screen joined to the host Host (kPeer), in its room.
    void guestInRoom() {
        pressAt(at::kGuest);
        hub()->discoverAvailableServer("Host", kPeer);
        pressAt(at::kHostRow0);
        java.serverAddress = kPeer;
        hub()->connectedToServer("", "");
        hub()->recievedMessage("Host", kPeer, roomList(kPeer, kMe));
        java.takeCalls();
        takeSent();
    }

    FakeJavaSide java;
};

}  // namespace zbtest
