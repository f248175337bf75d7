#include "RadioGameSide.h"

#include <poll.h>

#include <chrono>
#include <cmath>
#include <vector>

#include "DesktopBluetoothActivity.h"
#include "RadioGameLobby.h"
#include "RadioGameTable.h"
#include "bluetooth/BluetoothInterface.h"
#include "bluetooth/VekBluetoothManager.h"
#include "bluetooth/VekBluetoothManager.h"
#include "engine/engine.h"
#include "game/ZBMemoryServer.h"
#include "remote/ZBMemoryServerReceiverAdapter.h"
#include "remote/ZBRemoteBluetooth.h"

namespace {
constexpr float kFrame = 1.0f / 60.0f;  // seconds per frame
// Milliseconds a frame waits on the radio's sockets when the side waits on
// its peer only; frames that have their own work to do never wait.
constexpr int kIdleWaitMs = 20;

// The guest's seat at the host's server, writing down what it sends.
class RecordingAdapter : public ZBMemoryServerReceiverAdapter {
  public:
    static RecordingAdapter* create(std::vector<std::string>* sent) {
        auto* adapter = new RecordingAdapter();
        adapter->sent = sent;
        adapter->autorelease();
        return adapter;
    }
    void receiveFromServer(std::string message) override {
        sent->push_back(message);
        ZBMemoryServerReceiverAdapter::receiveFromServer(std::move(message));
    }

  private:
    std::vector<std::string>* sent = nullptr;
};

// What the lobby's start callback builds on this device; null when the
// device is neither host nor guest.
RadioGameTable* startGame(std::vector<std::string>* adapterTexts) {
    const int state = BluetoothInterface::getBTState();
    const std::string address = BluetoothInterface::getMyAddress();
    engine::Scene* scene = engine::Scene::create();
    ZBRemoteBluetooth* connection = ZBRemoteBluetooth::create();
    if (state == BluetoothInterface::kStateHost) {
        ZBMemoryServer* server = ZBMemoryServer::create();
        connection->setServer(server);
        connection->setRole(ZBRemoteBluetooth::kRoleHost, address);
        connection->setAdapter(RecordingAdapter::create(adapterTexts));
        if (const BTClientInfo* guest = VekBluetoothManager::sharedBluetoothManager()->getGuest())
            connection->setGuestAddress(guest->getClientAddress()->getString());
        scene->addChild(server);
    } else if (state == BluetoothInterface::kStateGuest) {
        connection->setRole(ZBRemoteBluetooth::kRoleGuest, address);
    } else {
        return nullptr;
    }
    RadioGameTable* table = RadioGameTable::create(connection);
    scene->addChild(table);
    engine::Director::getInstance()->runWithScene(scene);
    return table;
}
}  // namespace

int RadioGameSide::run(const Options& options, std::ostream& out) {
    engine::Director* director = engine::Director::getInstance();
    radio::RadioSettings settings;
    settings.discoveryPort = options.discoveryPort;
    settings.name = options.host ? "Host" : "Guest";
    auto& registry = static_cast<engine::JavaMethodRegistry&>(engine::JavaBridge::getInstance());
    auto activity = std::make_unique<radio::DesktopBluetoothActivity>(registry, settings);

    std::vector<std::string> adapterTexts;
    RadioGameTable* table = nullptr;
    auto lobby = std::make_unique<RadioGameLobby>([&] {
        table = startGame(&adapterTexts);
        if (table) table->retain();
    });
    if (options.host)
        BluetoothInterface::openHost();
    else
        BluetoothInterface::openGuest();

    // The guest is done when it has the finish; the host when the guest,
    // done, has gone.
    const auto done = [&] {
        if (!table) return false;
        return options.host ? table->isDisconnected() : table->isFinished();
    };
    const auto start = std::chrono::steady_clock::now();
    const auto limit = std::chrono::duration<double>(options.wallClockLimit);
    while (!done() && std::chrono::steady_clock::now() - start < limit) {
        activity->poll(kFrame);
        director->mainLoop(kFrame);
        // Game time runs as fast as the frames go; the side sleeps only when
        // it has nothing to do but wait for its peer.
        const bool idle =
            std::isinf(director->getTimeToNextEvent()) || activity->getRadio().isWaitingForPeer();
        std::vector<pollfd> fds;
        activity->getRadio().collectPollDescriptors(fds);
        ::poll(fds.data(), fds.size(), idle ? kIdleWaitMs : 0);
    }

    const bool finished = done();
    const std::vector<std::string>& texts =
        options.host || !table ? adapterTexts : table->getReceived();
    for (const std::string& text : texts) out << "text " << text << '\n';
    out << "result " << (table ? table->getWinUser() : -1) << ' '
        << (table ? table->getMatches() : 0) << '\n';
    out.flush();

    lobby.reset();
    if (table) table->release();
    director->reset();
    activity.reset();
    VekBluetoothManager::sharedBluetoothManager()->getClientArray().clear();
    return finished ? 0 : 1;
}
