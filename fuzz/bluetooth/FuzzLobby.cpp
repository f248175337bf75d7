// Puts the Bluetooth lobby on stage and hands it arbitrary radio events
// (received texts above all, from the host, the guest or a stranger; joins,
// leaves, hosts found and lost) mixed with presses of its controls, frames
// and changes of this device's Bluetooth state, and checks what the lobby
// must keep whatever it is sent: the room never holds more than two
// members, every text it sends is a lobby code within the limit, and a
// lobby starts its game at most once.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzFailure.h"
#include "FuzzInput.h"
#include "ScreenControls.h"
#include "bluetooth/BluetoothCode.h"
#include "bluetooth/BluetoothInterface.h"
#include "bluetooth/VekBluetoothManager.h"
#include "engine/Director.h"
#include "engine/JavaBridge.h"
#include "engine/Scene.h"
#include "lobby/BluetoothSetting.h"
#include "platform/JavaActivity.h"

namespace {
constexpr float kFrame = 1.0f / 60.0f;  // seconds
constexpr const char* kMe = "00:11:22:33:44:55";
const char* const kAddresses[] = {kMe, "66:77:88:99:AA:BB", "12:34:56:78:9A:BC", ""};
const ScreenControls::Control kControls[] = {
    ScreenControls::Control::LobbyHost,    ScreenControls::Control::LobbyGuest,
    ScreenControls::Control::LobbyStart,   ScreenControls::Control::LobbyClose,
    ScreenControls::Control::HostRow1,     ScreenControls::Control::HostRow2,
    ScreenControls::Control::OwnRoomRow,   ScreenControls::Control::GuestRoomRow,
    ScreenControls::Control::PopupOk,      ScreenControls::Control::PopupCancel,
    ScreenControls::Control::HostListClose};

using zbfuzz::fail;

// The input, with texts of up to two kilobytes and addresses from a few.
class Input : public FuzzInput {
  public:
    using FuzzInput::FuzzInput;
    // Two bytes of length (the first counts eights), then the text.
    std::string text() {
        const size_t eights = byte();
        return bytes(eights * 8 + byte() % 8);
    }
    const char* address() { return kAddresses[byte() % 4]; }
};

// The Java side of the Bluetooth methods: this device's state and address,
// and a check of every text the lobby sends.
int javaState = 0;
void answerJava() {
    auto& registry = dynamic_cast<engine::JavaMethodRegistry&>(engine::JavaBridge::getInstance());
    const auto none = [](const engine::JavaArguments&) { return engine::JavaValue{}; };
    for (const char* name : {"openHost", "openGuest", "openClose", "block", "unblock"})
        registry.registerStaticMethod(zanbeck::kJavaActivityClass, name, "()V", none);
    for (const char* name : {"setBluetoothName", "connectToServer"})
        registry.registerStaticMethod(zanbeck::kJavaActivityClass, name, "(Ljava/lang/String;)V",
                                      none);
    registry.registerStaticMethod(
        zanbeck::kJavaActivityClass, "sendToAllBTMessage", "(Ljava/lang/String;)V",
        [](const engine::JavaArguments& args) {
            const std::string& sent = args.at(0);
            if (sent.empty() || sent.size() > BluetoothCode::kMaxCodeBytes)
                fail("sent a text that is no lobby code", sent);
            return engine::JavaValue{};
        });
    const auto text = [](const char* value) {
        return
            [value](const engine::JavaArguments&) { return engine::JavaValue{std::string(value)}; };
    };
    registry.registerStaticMethod(zanbeck::kJavaActivityClass, "getMyAddress",
                                  "()Ljava/lang/String;", text(kMe));
    registry.registerStaticMethod(zanbeck::kJavaActivityClass, "getServerAddress",
                                  "()Ljava/lang/String;", text(kAddresses[1]));
    registry.registerStaticMethod(zanbeck::kJavaActivityClass, "getBluetoothName",
                                  "()Ljava/lang/String;", text("Fuzz"));
    registry.registerStaticMethod(
        zanbeck::kJavaActivityClass, "getBTState", "()I",
        [](const engine::JavaArguments&) { return engine::JavaValue{javaState}; });
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    answerJava();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Director* director = engine::Director::getInstance();
    director->reset();
    director->setDesignResolutionSize(1080, 1920);
    VekBluetoothManager* hub = VekBluetoothManager::sharedBluetoothManager();
    hub->getClientArray().clear();
    director->runWithScene(engine::Scene::create());
    int starts = 0;
    director->pushScene(BluetoothSetting::scene([&starts] { ++starts; }));
    director->mainLoop(kFrame);

    Input in(data, size);
    javaState = in.byte() % 3;
    while (in.more()) {
        const uint8_t op = in.byte();
        switch (op % 8) {
            case 0:
            case 1: {
                const char* address = in.address();
                hub->recievedMessage("Peer", address, in.text());
                break;
            }
            case 2:
                hub->connectedFromClient(in.text(), in.address());
                break;
            case 3:
                hub->disconnected("Peer", in.address());
                break;
            case 4:
                if (op & 0x08) {
                    hub->discoverAvailableServer(in.text(), in.address());
                } else {
                    hub->discoverUnAvailableServer(in.address());
                }
                break;
            case 5:
                if (op & 0x08) {
                    hub->connectedToServer("", "");
                } else {
                    hub->failToConnectToServer(in.address());
                }
                break;
            case 6:
                javaState = in.byte() % 3;
                for (int i = 0, n = op >> 3; i < n; ++i) director->mainLoop(kFrame);
                break;
            default:
                ScreenControls::press(kControls[in.byte() % std::size(kControls)]);
                for (int i = 0; i < 7; ++i) director->mainLoop(kFrame);  // the press acts
                break;
        }
        if (hub->getClientArray().size() > 2) fail("a room of more than two", "");
        if (starts > 1) fail("started twice", "");
    }
    director->reset();
    hub->getClientArray().clear();
    return 0;
}
