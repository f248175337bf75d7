// A hostile peer on loopback attacks a hosting radio and then a guest: broken
// and oversized frames, stalls, floods of texts, connect-and-close churn,
// bad announcements and game texts out of protocol. Throughout, the attacked
// side hands over a bounded number of texts a frame, honest peers go on
// unaffected, and every bad link is closed and reported as a radio reports
// a link's end: "disconnected" once it was greeted, nothing (host) or
// "failed" (guest) before.
#include <arpa/inet.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "BluetoothTestSupport.h"
#include "DesktopBluetoothActivity.h"
#include "RadioDiscovery.h"
#include "RadioLink.h"
#include "RadioTestSupport.h"
#include "bluetooth/BluetoothCode.h"
#include "bluetooth/ZBMemoryServerReceiverAdapter.h"
#include "bluetooth/ZBRemoteBluetooth.h"
#include "game/ZBMemoryServer.h"
#include "game/ZBRemoteCommand.h"
#include "player/ZBGameController.h"

using radio::DesktopRadio;
using radio::FrameKind;
using zbtest::HandPeer;
using zbtest::RawPeer;
using zbtest::RecordingListener;

namespace {
constexpr const char* kEvilAddress = "02:00:00:00:0E:71";
// Events a radio may hand over in one frame to a listener while one link
// floods: its share of texts and the news of its end.
constexpr size_t kEventsPerFrame = radio::RadioLink::kMaxTextsPerPump + 1;

std::string framed(FrameKind kind, const std::string& payload) {
    return radio::encodeFrame(kind, payload);
}

// What a peer does to a greeted link, and what it does after.
struct Attack {
    const char* what;
    std::function<std::string(zbtest::HandPeer&)> bytes;
    enum After { kNothing, kClose, kStall } after;
};

std::vector<Attack> linkAttacks() {
    using zbtest::HandPeer;
    return {
        {"a length prefix past every limit",
         [](HandPeer&) { return std::string("S\xFF\xFF\xFF\xFF", 5); }, Attack::kNothing},
        {"a text one byte over the limit",
         [](HandPeer& p) {
             return p.sealed('T', std::string(radio::kMaxTextBytes + 1, 'o')).substr(0, 5);
         },
         Attack::kNothing},
        {"a frame cut short, then gone",
         [](HandPeer& p) { return p.sealed('T', "cut short").substr(0, 8); }, Attack::kClose},
        {"a stall in mid-frame",
         [](HandPeer& p) { return p.sealed('T', "never finished").substr(0, 9); }, Attack::kStall},
        {"a flood of tiny texts",
         [](HandPeer& p) {
             std::string bytes;
             for (int i = 0; i < 20000; ++i) bytes += p.sealed('T', "");
             return bytes;
         },
         Attack::kNothing},
        {"a text with a NUL byte",
         [](HandPeer& p) { return p.sealed('T', std::string("a\0b", 3)); }, Attack::kNothing},
        {"an unknown frame kind",
         [](HandPeer&) { return framed(static_cast<FrameKind>('X'), "x"); }, Attack::kNothing},
        {"a frame played again",
         [](HandPeer& p) {
             const std::string frame = p.sealed('T', "");
             return frame + frame;
         },
         Attack::kNothing},
        {"a frame in the clear",
         [](HandPeer&) { return framed(FrameKind::kSealed, std::string(40, 'c')); },
         Attack::kNothing},
    };
}

// The links' events reaching the hub; the evil host's coming and going in
// discovery (it announces only when the test says) are left out.
class LinkLog : public zbtest::RecordingObserver {
  public:
    using RecordingObserver::RecordingObserver;
    void onDiscoverAvailableServer(const std::string&, const std::string&) override {}
    void onDiscoverUnAvailableServer(const std::string&) override {}
};
}  // namespace

class HostilePeerTest : public zbtest::RadioTest {
  protected:
    void SetUp() override {
        RadioTest::SetUp();
        VekBluetoothManager::sharedBluetoothManager()->getClientArray().clear();
    }

    // Frames until condition holds, checking after each that no listener
    // was handed more than a frame's share.
    bool pumpUntil(const std::function<bool()>& condition, int maxFrames = 60) {
        return stepUntil(
            [&] {
                for (RecordingListener* l : listeners) {
                    EXPECT_LE(l->events.size() - seen[l], kEventsPerFrame);
                    seen[l] = l->events.size();
                }
                return condition();
            },
            maxFrames);
    }
    void watch(RecordingListener& listener) { listeners.push_back(&listener); }
    std::vector<std::string> take(RecordingListener& l) {
        seen[&l] = 0;
        return l.take();
    }

    // An honest host and guest on this test's discovery port, both watched.
    void makeHonestPair() {
        host = std::make_unique<DesktopRadio>(settingsFor("Host"), hostEvents);
        guest = std::make_unique<DesktopRadio>(settingsFor("Guest"), guestEvents);
        radios = {host.get(), guest.get()};
        watch(hostEvents);
        watch(guestEvents);
    }

    std::vector<RecordingListener*> listeners;
    std::map<RecordingListener*, size_t> seen;
    RecordingListener hostEvents, guestEvents;
    std::unique_ptr<DesktopRadio> host, guest;
};

TEST_F(HostilePeerTest, AHostClosesEveryBadLinkWhileItsHonestGuestPlaysOn) {
    makeHonestPair();
    host->openHost();
    guest->openGuest();
    ASSERT_TRUE(pumpUntil([&] { return guestEvents.has("found Host " + host->getMyAddress()); }));
    guest->connectToServer(host->getMyAddress());
    ASSERT_TRUE(
        pumpUntil([&] { return guestEvents.has("connected Host " + host->getMyAddress()); }));
    ASSERT_TRUE(pumpUntil([&] { return hostEvents.has("joined Guest " + guest->getMyAddress()); }));
    take(hostEvents);
    take(guestEvents);

    int round = 0;
    const auto honestExchange = [&](const char* after) {
        const std::string ping = "ping " + std::to_string(++round);
        const std::string pong = "pong " + std::to_string(round);
        host->sendToAllBTMessage(ping);
        guest->sendToAllBTMessage(pong);
        EXPECT_TRUE(pumpUntil([&] {
            return guestEvents.has("message Host " + host->getMyAddress() + " " + ping) &&
                   hostEvents.has("message Guest " + guest->getMyAddress() + " " + pong);
        })) << after;
        take(hostEvents);
        take(guestEvents);
    };
    honestExchange("the start");

    const std::string evil = std::string("disconnected Evil ") + kEvilAddress;
    for (const Attack& attack : linkAttacks()) {
        auto peer = std::make_unique<HandPeer>(std::make_unique<RawPeer>(host->getListenPort()),
                                               true, kEvilAddress, "Evil");
        ASSERT_TRUE(pumpUntil([&] {
            peer->pump();
            return hostEvents.has(std::string("joined Evil ") + kEvilAddress);
        })) << attack.what;
        take(hostEvents);
        peer->sendRaw(attack.bytes(*peer));
        if (attack.after == Attack::kStall) {
            pumpUntil([] { return false; }, 2);
            advanceRadios(radio::RadioLink::kFrameTimeout + 0.2);
        }
        if (attack.after == Attack::kClose) peer.reset();
        ASSERT_TRUE(pumpUntil([&] { return hostEvents.has(evil); })) << attack.what;
        // Its end is reported once, after whatever texts it framed whole.
        const std::vector<std::string> events = take(hostEvents);
        EXPECT_EQ(events.back(), evil) << attack.what;
        for (size_t i = 0; i + 1 < events.size(); ++i)
            EXPECT_EQ(events[i], std::string("message Evil ") + kEvilAddress + " ") << attack.what;
        if (peer) {
            EXPECT_TRUE(pumpUntil([&] { return !peer->pump(); }, 5)) << attack.what;
        }
        honestExchange(attack.what);
    }

    // Peers that never greet are dropped without a word: a text before the
    // hello, a second hello kind, and a thousand that connect and go.
    for (const std::string& bytes :
         {framed(FrameKind::kSealed, std::string(20, 's')), framed(FrameKind::kWelcome, "x")}) {
        RawPeer peer(host->getListenPort());
        peer.send(bytes);
        pumpUntil([] { return false; }, 3);
        EXPECT_EQ(peer.receive(), "EOF");
    }
    for (int i = 0; i < 1000; ++i) {
        RawPeer churn(host->getListenPort());
        EXPECT_TRUE(churn.isConnected());
        if (i % 4 == 3) step();  // the host takes a few connections a frame
    }
    pumpUntil([] { return false; }, 30);
    EXPECT_TRUE(take(hostEvents).empty());
    honestExchange("the churn");
}

TEST_F(HostilePeerTest, AHostsGameTakesNoHarmFromItsGuestsTextsOutOfProtocol) {
    radio::DesktopBluetoothActivity hostSide(zbtest::javaRegistry(), settingsFor("Host"));
    guest = std::make_unique<DesktopRadio>(settingsFor("Guest"), guestEvents);
    radios = {&hostSide.getRadio(), guest.get()};
    watch(guestEvents);

    // The host's game, as the Bluetooth game start assembles it.
    engine::Scene* scene = startScene();
    ZBMemoryServer* server = ZBMemoryServer::create();
    scene->addChild(server);
    ZBRemoteBluetooth* connection = ZBRemoteBluetooth::create();
    connection->retain();
    connection->setServer(server);
    connection->setRole(ZBRemoteBluetooth::kRoleHost, hostSide.getRadio().getMyAddress());
    connection->setAdapter(ZBMemoryServerReceiverAdapter::create());
    connection->setGuestAddress(guest->getMyAddress());
    zbtest::CountingTable table;
    auto controller = std::make_unique<ZBGameController>(&table, connection);

    hostSide.getRadio().openHost();
    guest->openGuest();
    const std::string hostAddress = hostSide.getRadio().getMyAddress();
    ASSERT_TRUE(pumpUntil([&] { return guestEvents.has("found Host " + hostAddress); }));
    guest->connectToServer(hostAddress);
    ASSERT_TRUE(pumpUntil([&] { return guestEvents.has("connected Host " + hostAddress); }));
    controller->gameInit();  // the host's player takes seat 0
    guest->sendToAllBTMessage(ZBRemoteCommand::createCommandAddUser("Guest"));
    ASSERT_TRUE(pumpUntil([&] { return server->getUsers().size() == 2; }));

    // Everything a guest could send that is not its next move.
    const std::string texts[] = {
        ZBRemoteCommand::createCommandAddUser("Seat thief"),
        ZBRemoteCommand::createCommandBetting(0, kBettingBet, 5),   // the host's index
        ZBRemoteCommand::createCommandBetting(1, kBettingFold, 0),  // not its turn
        ZBRemoteCommand::createCommandResultFirstChoose(1, 99),
        ZBRemoteCommand::createCommandRequestCard(7),
        "13|1002| ",
        "{",
        std::string(5000, '['),
        "{\"command\":\"bet\",\"params\":{\"user_index\":1,\"action\":1,\"coin\":2147483648}}",
        "\xC3\x28 not UTF-8",
        std::string(radio::kMaxTextBytes, 'x'),
    };
    for (const std::string& t : texts) guest->sendToAllBTMessage(t);
    pumpUntil([] { return false; }, 10);
    ASSERT_EQ(server->getUsers().size(), 2u);
    EXPECT_EQ(server->getUsers()[0], connection);
    EXPECT_EQ(server->getUsers()[1], connection->getAdapter());
    EXPECT_EQ(server->getFirstPlayer(), -1);

    // The game goes on for both: the choose-first offer reaches the host's
    // table and, over the radio, the guest->
    ASSERT_TRUE(pumpUntil([&] {
        for (const std::string& e : guestEvents.events)
            if (e.find("{\"server_code\":0,") != std::string::npos) return table.offers == 1;
        return false;
    }));
    // The guest goes: one disconnect for the host's table.
    guest->openClose();
    ASSERT_TRUE(pumpUntil([&] { return table.disconnects > 0; }));
    pumpUntil([] { return false; }, 5);
    EXPECT_EQ(table.disconnects, 1);

    controller.reset();
    connection->release();
    hostSide.getRadio().openClose();
}

class HostileHostTest : public HostilePeerTest {
  protected:
    std::string announcement(char kind, uint16_t port, const std::string& address,
                             const std::string& name) {
        return zbtest::announcement(kind, port, address, name, evilKey, ++number);
    }
    radio::DeviceKey evilKey = radio::DeviceKey::generate();
    uint64_t number = 1000;
};

TEST_F(HostileHostTest, AGuestIgnoresBadAnnouncementsAndStillFindsItsHost) {
    makeHonestPair();
    guest->openGuest();
    const std::string bad[] = {
        std::string(65000, 'Z'),                                         // huge
        announcement('A', 4000, kEvilAddress, std::string(60000, 'n')),  // a name far too long
        announcement('A', 4000, kEvilAddress, "bad \xC3 UTF-8"),
        announcement('A', 4000, kEvilAddress, "bell\x07"),
        announcement('A', 4000, kEvilAddress, "\xED\xA0\x80 surrogate"),
        announcement('A', 4000, guest->getMyAddress(), "Myself"),  // spoofing the guest itself
        announcement('A', 4000, "02:00:00:00:0e:71", "lower-case address"),
        announcement('A', 0, kEvilAddress, "no port"),
        announcement('G', 4000, kEvilAddress, "gone, never seen"),
        "ZBR1" + announcement('A', 4000, kEvilAddress, "other magic").substr(4),
    };
    for (int round = 0; round < 50; ++round)
        for (const std::string& datagram : bad) announce(datagram);
    host->openHost();
    ASSERT_TRUE(pumpUntil([&] { return guestEvents.has("found Host " + host->getMyAddress()); }));
    pumpUntil([] { return false; }, 10);
    EXPECT_EQ(take(guestEvents), std::vector<std::string>{"found Host " + host->getMyAddress()});

    // "|" is a character a name may hold: reported as it is, and a member
    // list of such a member keeps its fields in place.
    announce(announcement('A', 4000, kEvilAddress, "Ev|il|"));
    ASSERT_TRUE(pumpUntil([&] { return !guestEvents.events.empty(); }));
    EXPECT_EQ(take(guestEvents),
              std::vector<std::string>{std::string("found Ev|il| ") + kEvilAddress});
    VekBluetoothManager* hub = VekBluetoothManager::sharedBluetoothManager();
    hub->addClient("Ev|il|", kEvilAddress, kTagTypeClient, "1.0");
    const BTLobbyMessage list = BluetoothCode::readCode(
        BluetoothCode::makeCode(kTagBluetoothCommandTypeRequest, kTagBluetoothCodeClientList,
                                BluetoothCode::makeClientList(hub->getClientArray()))
            .c_str());
    ASSERT_EQ(list.members.size(), 1u);
    EXPECT_EQ(list.members[0].address, kEvilAddress);
    hub->getClientArray().clear();

    // A storm of announcements is read a bounded number at a time.
    for (int i = 0; i < 3000; ++i) announce(announcement('A', 4000, kEvilAddress, "Storm"));
    pumpUntil([] { return false; }, 10);
    EXPECT_TRUE(take(guestEvents).empty());  // the same host, still found
}

TEST_F(HostileHostTest, AGuestDropsAHostileHostAndReportsIt) {
    radio::DesktopBluetoothActivity guestSide(zbtest::javaRegistry(), settingsFor("Guest"));
    DesktopRadio& guest = guestSide.getRadio();
    radios = {&guest};
    std::vector<std::string> log;
    LinkLog hubEvents{log, "hub"};
    VekBluetoothManager::sharedBluetoothManager()->registBTObserver(&hubEvents);

    uint16_t port = 0;
    const int listening = radio::openListener("127.0.0.1", 0, &port);
    ASSERT_GE(listening, 0);
    guest.openGuest();

    // Connects the guest to the evil host and hands back its accepted end.
    const auto connect = [&] {
        announce(announcement('A', port, kEvilAddress, "Evil"));
        pumpUntil([] { return false; }, 1);
        guest.connectToServer(kEvilAddress);
        pumpUntil([] { return false; }, 1);
        pollfd ready{listening, POLLIN, 0};
        EXPECT_EQ(::poll(&ready, 1, zbtest::kKernelWaitMs), 1);
        auto peer = std::make_unique<RawPeer>(::accept(listening, nullptr, nullptr));
        EXPECT_TRUE(pumpUntil([&] { return !peer->receive().empty(); }, 5));  // the hello
        return peer;
    };
    const std::string failed = std::string("hub: failed ") + kEvilAddress;
    const std::string disconnected = std::string("hub: disconnected Evil ") + kEvilAddress;

    // Before the greeting is done the connection fails.
    for (const std::string& greeting :
         {std::string("W\xFF\xFF\xFF\xFF", 5),
          framed(FrameKind::kWelcome,
                 std::string(64, 'k') + std::string(64, 's') + "02:00:00:00:00:01Imp"),
          framed(FrameKind::kSealed, std::string(30, 'n'))}) {
        std::unique_ptr<RawPeer> peer = connect();
        peer->send(greeting);
        ASSERT_TRUE(pumpUntil([&] { return !log.empty(); }));
        EXPECT_EQ(log, std::vector<std::string>{failed});
        log.clear();
    }

    // Once greeted, every attack is one disconnect; game texts out of
    // protocol on the way reach a guest's table without harm.
    for (const Attack& attack : linkAttacks()) {
        ZBRemoteBluetooth* connection = ZBRemoteBluetooth::create();
        connection->retain();
        connection->setRole(ZBRemoteBluetooth::kRoleGuest, guest.getMyAddress());
        zbtest::CountingTable table;
        ZBGameController controller(&table, connection);
        // The hello is already read: the hand-made host answers it.
        announce(announcement('A', port, kEvilAddress, "Evil"));
        pumpUntil([] { return false; }, 1);
        guest.connectToServer(kEvilAddress);
        pumpUntil([] { return false; }, 1);
        pollfd ready{listening, POLLIN, 0};
        EXPECT_EQ(::poll(&ready, 1, zbtest::kKernelWaitMs), 1);
        auto peer = std::make_unique<HandPeer>(
            std::make_unique<RawPeer>(::accept(listening, nullptr, nullptr)), false, kEvilAddress,
            "Evil");
        peer->key = evilKey;
        ASSERT_TRUE(pumpUntil([&] {
            peer->pump();
            return !log.empty();
        })) << attack.what;
        EXPECT_EQ(log,
                  std::vector<std::string>{std::string("hub: connected Evil ") + kEvilAddress});
        log.clear();
        for (const char* nonsense :
             {"{\"server_code\":2,\"player1\":-99999,\"stack_card\":1e99}", "{\"server_code\":99}",
              "{\"server_code\":5,\"win_user\":7,\"player1_chip\":-3}", "[]", "not JSON",
              "{\"server_code\":0,\"players\":[{\"name\":[]}],\"joker\":5}"})
            peer->sendText(nonsense);
        peer->sendRaw(attack.bytes(*peer));
        if (attack.after == Attack::kStall) {
            pumpUntil([] { return false; }, 2);
            advanceRadios(radio::RadioLink::kFrameTimeout + 0.2);
        }
        if (attack.after == Attack::kClose) peer.reset();
        ASSERT_TRUE(pumpUntil([&] { return !log.empty() && log.back() == disconnected; }))
            << attack.what;
        EXPECT_EQ(table.disconnects, 1) << attack.what;
        log.clear();
        connection->release();
        frame();
    }
    VekBluetoothManager::sharedBluetoothManager()->unregistBTObserver(&hubEvents);
    ::close(listening);
    guest.openClose();
}
