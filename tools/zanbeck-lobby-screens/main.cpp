// zanbeck-lobby-screens [--window WxH] FOLDER
// Draws the Bluetooth lobby as a player sees it, headless, on the desktop
// radio: this program is one device (named Ann) behind the Java bridge, and
// other devices in the same process host rooms or join Ann's. Writes into
// FOLDER the first screen (lobby-1-first.png), the host list with two rooms
// found (lobby-2-hosts.png), Ann's room with a guest (lobby-3-room.png), the
// question before sending the guest away (lobby-4-popup.png), and the first
// screen in Russian (lobby-5-first-ru.png); and, before it, Ann's room once
// its guest has left (lobby-6-guest-left.png). The radios use a discovery port
// of their own, on loopback.
#include <poll.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "DesktopBluetoothActivity.h"
#include "RadioSocket.h"
#include "bluetooth/VekBluetoothManager.h"
#include "engine/FontconfigSource.h"
#include "engine/PngFile.h"
#include "engine/engine.h"
#include "lobby/BTClientListLayer.h"
#include "lobby/BTServerListLayer.h"
#include "lobby/BluetoothSetting.h"
#include "scenes/ZBText.h"
#include "scenes/ZBTopLayer.h"

namespace {
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kMaxFrames = 600;  // frames to wait for the radios at most
constexpr int kWaitMs = 5;       // milliseconds a frame waits on the sockets
constexpr int kEnglish = 0;      // any language code but Korean's
// Where a player taps, in design points.
const engine::Vec2 kBluetoothGame(540, 660), kHost(540, 895), kGuest(540, 645);
const engine::Vec2 kHostListClose(950, 1080), kGuestRowButton(929, 1078);
const engine::Vec2 kPopupCancel(770, 620);

// Another device: it only hosts or joins, and notes the hosts it finds.
struct OtherDevice : radio::RadioListener {
    explicit OtherDevice(const radio::RadioSettings& settings) : radio(settings, *this) {}
    bool hasFound(const std::string& address) const {
        for (const std::string& a : found)
            if (a == address) return true;
        return false;
    }
    void discoverAvailableServer(const std::string&, const std::string& address) override {
        found.push_back(address);
    }
    void discoverUnAvailableServer(const std::string&) override {}
    void connectedToServer(const std::string&, const std::string&) override {}
    void failToConnectToServer(const std::string&) override {}
    void connectedFromClient(const std::string&, const std::string&) override {}
    void disconnected(const std::string&, const std::string&) override {}
    void recievedMessage(const std::string&, const std::string&, const std::string&) override {}

    std::vector<std::string> found;
    radio::DesktopRadio radio;  // after what it reports to
};

// This device behind the Java bridge, two others, and the frames that drive
// them all.
class Stage {
  public:
    Stage(engine::JavaMethodRegistry& registry, engine::OffscreenTarget& target)
        : reservation(radio::openSearcher(0, &port)),
          me(registry, settings("Ann")),
          tablet(settings("Bob's tablet")),
          phone(settings("Living room")),
          target(target) {}
    ~Stage() { radio::closeSocket(reservation); }

    bool ready() const { return reservation >= 0; }
    // Frames, each after every radio, until the condition holds.
    bool until(const std::function<bool()>& condition) {
        for (int i = 0; i < kMaxFrames && !condition(); ++i) {
            std::vector<pollfd> fds;
            for (radio::DesktopRadio* r : radios()) r->collectPollDescriptors(fds);
            ::poll(fds.data(), fds.size(), kWaitMs);
            frame();
        }
        return condition();
    }
    void frames(float seconds) {
        for (int i = 0; i < int(seconds / kFrame + 0.5f); ++i) frame();
    }
    // A tap, and the press animation that follows it.
    void press(engine::Vec2 at) {
        engine::Director::getInstance()->getEventDispatcher().tap(at);
        frames(0.2f);
    }
    bool save(const std::string& file) { return engine::saveScreenshot(target, file); }
    BluetoothSetting* lobby() const {
        engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
        return scene && !scene->getChildren().empty()
                   ? dynamic_cast<BluetoothSetting*>(scene->getChildren().at(0))
                   : nullptr;
    }
    radio::DesktopRadio& myRadio() { return me.getRadio(); }

  private:
    radio::RadioSettings settings(const char* name) const {
        radio::RadioSettings s;
        s.discoveryPort = port;
        s.name = name;
        return s;
    }
    std::vector<radio::DesktopRadio*> radios() {
        return {&me.getRadio(), &tablet.radio, &phone.radio};
    }
    void frame() {
        for (radio::DesktopRadio* r : radios()) r->poll(kFrame);
        engine::Director::getInstance()->mainLoop(kFrame);
    }

    uint16_t port = 0;
    int reservation;
    radio::DesktopBluetoothActivity me;

  public:
    OtherDevice tablet, phone;

  private:
    engine::OffscreenTarget& target;
};

bool firstScreen(Stage& stage, const std::string& file) {
    ZBTopLayer::commandStart();
    stage.frames(0.2f);
    stage.press(kBluetoothGame);
    return stage.lobby() && stage.save(file);
}

bool lobbyScreens(Stage& stage, const std::string& folder) {
    VekBluetoothManager::setLanguage("en");
    ZBText::setLanguageType(kEnglish);
    if (!firstScreen(stage, folder + "/lobby-1-first.png")) return false;

    stage.tablet.radio.openHost();
    stage.phone.radio.openHost();
    stage.press(kGuest);
    const auto hostsListed = [&] {
        return stage.lobby()->getServerList()->getServerArray().size();
    };
    if (!stage.until([&] { return hostsListed() == 2; })) return false;
    if (!stage.save(folder + "/lobby-2-hosts.png")) return false;

    // Back, and a room of Ann's own that the tablet joins.
    stage.press(kHostListClose);
    stage.phone.radio.openClose();
    stage.tablet.radio.openGuest();
    stage.press(kHost);
    const std::string ann = stage.myRadio().getMyAddress();
    if (!stage.until([&] { return stage.tablet.hasFound(ann); })) return false;
    stage.tablet.radio.connectToServer(ann);
    const auto roomOfTwo = [&] {
        return stage.lobby()->getClientList()->getTableView()->getNumberOfCells() == 2;
    };
    if (!stage.until(roomOfTwo)) return false;
    stage.frames(0.2f);
    if (!stage.save(folder + "/lobby-3-room.png")) return false;
    stage.press(kGuestRowButton);
    if (!stage.save(folder + "/lobby-4-popup.png")) return false;

    // The guest leaves by itself: Ann's room says so, and Start waits.
    stage.press(kPopupCancel);
    stage.tablet.radio.openClose();
    if (!stage.until([&] { return !stage.lobby()->getNoticeLabel()->getString().empty(); }))
        return false;
    stage.frames(0.2f);
    if (!stage.save(folder + "/lobby-6-guest-left.png")) return false;

    stage.tablet.radio.openClose();
    stage.myRadio().openClose();
    VekBluetoothManager::sharedBluetoothManager()->getClientArray().clear();
    VekBluetoothManager::setLanguage("ru");
    ZBText::setLanguageType(kEnglish);  // Russian shows English outside the lobby
    return firstScreen(stage, folder + "/lobby-5-first-ru.png");
}

bool parseSize(const char* text, int& width, int& height) {
    return std::sscanf(text, "%dx%d", &width, &height) == 2 && width > 0 && height > 0 &&
           width <= 4096 && height <= 4096;
}
}  // namespace

int main(int argc, char** argv) {
    int width = 1080, height = 1920;
    int arg = 1;
    if (argc == 4 && std::string(argv[1]) == "--window" && parseSize(argv[2], width, height))
        arg = 3;
    if (argc != arg + 1) {
        std::fprintf(stderr, "usage: zanbeck-lobby-screens [--window WxH] FOLDER\n");
        return 2;
    }
    const std::string folder = argv[arg];
    engine::FontSource::install(std::make_unique<engine::FontconfigSource>());
    std::unique_ptr<engine::OffscreenTarget> target =
        engine::OffscreenTarget::create(width, height);
    auto* registry = dynamic_cast<engine::JavaMethodRegistry*>(&engine::JavaBridge::getInstance());
    if (!target || !registry) return 1;
    engine::Director* director = engine::Director::getInstance();
    director->setRenderTarget(target.get());
    bool ok = false;
    {
        Stage stage(*registry, *target);
        ok = stage.ready() && lobbyScreens(stage, folder);
        director->reset();
    }
    if (!ok) std::fprintf(stderr, "zanbeck-lobby-screens: the lobby did not come as expected\n");
    return ok ? 0 : 1;
}
