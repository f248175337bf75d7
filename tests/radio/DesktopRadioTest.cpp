#include <signal.h>
#include <sys/wait.h>

#include "RadioDiscovery.h"
#include "RadioIdentity.h"
#include "RadioLink.h"
#include "RadioTestSupport.h"

using radio::DesktopRadio;
using radio::FrameKind;
using zbtest::RadioTest;
using zbtest::RawPeer;
using zbtest::RecordingListener;

namespace {
constexpr const char* kRawAddress = "02:00:00:00:00:99";
}  // namespace

class DesktopRadioTest : public RadioTest {
  protected:
    void SetUp() override {
        RadioTest::SetUp();
        host = std::make_unique<DesktopRadio>(settingsFor("Host"), hostEvents);
        guest = std::make_unique<DesktopRadio>(settingsFor("Guest"), guestEvents);
        radios = {host.get(), guest.get()};
    }
    std::string hostAddress() const { return host->getMyAddress(); }
    std::string guestAddress() const { return guest->getMyAddress(); }
    // The guest finds the hosting host and joins it.
    void join() {
        host->openHost();
        guest->openGuest();
        ASSERT_TRUE(stepUntil([&] { return guestEvents.has("found Host " + hostAddress()); }));
        guest->connectToServer(hostAddress());
        ASSERT_TRUE(stepUntil([&] { return hostEvents.has("joined Guest " + guestAddress()); }));
        ASSERT_TRUE(stepUntil([&] { return guestEvents.has("connected Host " + hostAddress()); }));
        hostEvents.take();
        guestEvents.take();
    }
    // A hand-made guest on the host, greeted.
    std::unique_ptr<RawPeer> rawGuest() {
        host->openHost();
        auto peer = std::make_unique<RawPeer>(host->getListenPort());
        EXPECT_TRUE(peer->isConnected());
        peer->sendFrame(FrameKind::kHello, std::string(kRawAddress) + "Raw");
        EXPECT_TRUE(
            stepUntil([&] { return hostEvents.has(std::string("joined Raw ") + kRawAddress); }));
        EXPECT_EQ(peer->receive(), radio::encodeFrame(FrameKind::kWelcome, hostAddress() + "Host"));
        hostEvents.take();
        return peer;
    }
    std::string fromRaw(const std::string& text) {
        return std::string("message Raw ") + kRawAddress + " " + text;
    }

    RecordingListener hostEvents, guestEvents;
    std::unique_ptr<DesktopRadio> host, guest;
};

TEST_F(DesktopRadioTest, HostsAreFoundAndGone) {
    EXPECT_EQ(host->getBTState(), DesktopRadio::kStateIdle);
    host->openHost();
    guest->openGuest();
    EXPECT_EQ(host->getBTState(), DesktopRadio::kStateHosting);
    EXPECT_EQ(guest->getBTState(), DesktopRadio::kStateGuest);
    ASSERT_TRUE(stepUntil([&] { return !guestEvents.events.empty(); }));
    EXPECT_EQ(guestEvents.take(), std::vector<std::string>{"found Host " + hostAddress()});
    steps(120);  // announcements keep it found, and it is reported once
    EXPECT_TRUE(guestEvents.take().empty());
    host->openClose();
    EXPECT_EQ(host->getBTState(), DesktopRadio::kStateIdle);
    ASSERT_TRUE(stepUntil([&] { return !guestEvents.events.empty(); }));
    EXPECT_EQ(guestEvents.take(), std::vector<std::string>{"gone " + hostAddress()});
    EXPECT_TRUE(hostEvents.take().empty());
}

TEST_F(DesktopRadioTest, GuestAndHostExchangeTextsBothWays) {
    join();
    EXPECT_EQ(guest->getServerAddress(), hostAddress());
    EXPECT_EQ(host->getServerAddress(), "");
    guest->sendToAllBTMessage("{\"command\":\"a_u\"}");
    guest->sendToAllBTMessage(std::string("cut\0here", 8));  // as a Java string would be
    host->sendToAllBTMessage("10|1000|Host|" + hostAddress() + "|0|1.2|");
    ASSERT_TRUE(
        stepUntil([&] { return hostEvents.events.size() == 2 && !guestEvents.events.empty(); }));
    const std::string fromGuest = "message Guest " + guestAddress() + " ";
    EXPECT_EQ(hostEvents.take(),
              (std::vector<std::string>{fromGuest + "{\"command\":\"a_u\"}", fromGuest + "cut"}));
    EXPECT_EQ(guestEvents.take(),
              std::vector<std::string>{"message Host " + hostAddress() + " 10|1000|Host|" +
                                       hostAddress() + "|0|1.2|"});
}

TEST_F(DesktopRadioTest, TheLongestTextIsCarriedAndOneByteMoreIsNot) {
    join();
    const std::string longest(radio::kMaxTextBytes, 'x');
    guest->sendToAllBTMessage(longest + "y");
    guest->sendToAllBTMessage(longest);
    ASSERT_TRUE(stepUntil([&] { return !hostEvents.events.empty(); }));
    steps(5);
    EXPECT_EQ(hostEvents.take(),
              std::vector<std::string>{"message Guest " + guestAddress() + " " + longest});
}

TEST_F(DesktopRadioTest, ClosingOneSideIsADisconnectOnTheOther) {
    join();
    host->openClose();
    ASSERT_TRUE(stepUntil([&] { return guestEvents.events.size() == 2; }));
    EXPECT_EQ(guestEvents.take(), (std::vector<std::string>{"gone " + hostAddress(),
                                                            "disconnected Host " + hostAddress()}));
    EXPECT_EQ(guest->getServerAddress(), "");
    EXPECT_EQ(guest->getBTState(), DesktopRadio::kStateGuest);
    EXPECT_TRUE(hostEvents.take().empty());  // what the host closed itself is not reported

    host->openHost();
    ASSERT_TRUE(stepUntil([&] { return guestEvents.has("found Host " + hostAddress()); }));
    guest->connectToServer(hostAddress());
    ASSERT_TRUE(stepUntil([&] { return hostEvents.has("joined Guest " + guestAddress()); }));
    guest->openClose();
    ASSERT_TRUE(stepUntil([&] { return hostEvents.events.size() == 2; }));
    EXPECT_EQ(hostEvents.events.back(), "disconnected Guest " + guestAddress());
}

TEST_F(DesktopRadioTest, ABlockedHostTurnsFurtherGuestsAway) {
    join();
    RecordingListener secondEvents;
    DesktopRadio second(settingsFor("Second"), secondEvents);
    radios.push_back(&second);
    second.openGuest();
    ASSERT_TRUE(stepUntil([&] { return secondEvents.has("found Host " + hostAddress()); }));
    host->block();
    second.connectToServer(hostAddress());
    ASSERT_TRUE(stepUntil([&] { return secondEvents.has("failed " + hostAddress()); }));
    EXPECT_TRUE(hostEvents.take().empty());
    // The host is reported again on its next announcement.
    secondEvents.take();
    ASSERT_TRUE(stepUntil([&] { return secondEvents.has("found Host " + hostAddress()); }));

    host->unblock();
    second.connectToServer(hostAddress());
    ASSERT_TRUE(
        stepUntil([&] { return hostEvents.has("joined Second " + second.getMyAddress()); }));
    ASSERT_TRUE(stepUntil([&] { return secondEvents.has("connected Host " + hostAddress()); }));
    host->sendToAllBTMessage("to both");
    ASSERT_TRUE(stepUntil([&] {
        return secondEvents.has("message Host " + hostAddress() + " to both") &&
               !guestEvents.events.empty();
    }));
    EXPECT_EQ(guestEvents.take(),
              std::vector<std::string>{"message Host " + hostAddress() + " to both"});
}

// One guest per room: guests greeted in the same frame as the one whose
// join blocks the room are turned away, unreported.
TEST_F(DesktopRadioTest, BlockingTurnsAwayTheGuestsNotYetInTheRoom) {
    host->openHost();
    RawPeer first(host->getListenPort()), second(host->getListenPort());
    first.sendFrame(FrameKind::kHello, "02:00:00:00:00:01First");
    second.sendFrame(FrameKind::kHello, "02:00:00:00:00:02Second");
    hostEvents.onEvent = [&] { host->block(); };  // as the room does on its first guest
    ASSERT_TRUE(stepUntil([&] { return !hostEvents.events.empty(); }));
    steps(5);
    ASSERT_EQ(hostEvents.events.size(), 1u);
    const bool firstIn = hostEvents.events[0] == "joined First 02:00:00:00:00:01";
    EXPECT_TRUE(firstIn || hostEvents.events[0] == "joined Second 02:00:00:00:00:02");
    RawPeer& in = firstIn ? first : second;
    RawPeer& away = firstIn ? second : first;
    EXPECT_NE(in.receive().find("Host"), std::string::npos);  // welcomed, and stays
    EXPECT_NE(away.receive().find("EOF"), std::string::npos);
    hostEvents.onEvent = nullptr;
    host->sendToAllBTMessage("to the room");
    EXPECT_EQ(in.receive(), radio::encodeFrame(FrameKind::kText, "to the room"));
}

TEST_F(DesktopRadioTest, SearchingAgainReportsTheHostsAgain) {
    host->openHost();
    guest->openGuest();
    ASSERT_TRUE(stepUntil([&] { return guestEvents.has("found Host " + hostAddress()); }));
    guestEvents.take();
    guest->openGuest();
    EXPECT_EQ(guest->getBTState(), DesktopRadio::kStateGuest);
    ASSERT_TRUE(stepUntil([&] { return guestEvents.has("found Host " + hostAddress()); }));
}

TEST_F(DesktopRadioTest, ConnectionsThatCannotBeMadeFail) {
    guest->connectToServer(hostAddress());  // not searching
    ASSERT_TRUE(stepUntil([&] { return !guestEvents.events.empty(); }));
    guest->openGuest();
    guest->connectToServer("02:00:00:00:00:01");  // never found
    ASSERT_TRUE(stepUntil([&] { return guestEvents.events.size() == 2; }));
    EXPECT_EQ(guestEvents.take(),
              (std::vector<std::string>{"failed " + hostAddress(), "failed 02:00:00:00:00:01"}));
}

TEST_F(DesktopRadioTest, EventsOfAClosedSessionAreDropped) {
    join();
    guest->sendToAllBTMessage("late");
    hostEvents.onEvent = [&] { host->openClose(); };
    guest->openClose();
    // The text and the guest's leaving may arrive in one frame: once the
    // host has closed in reaction to the first, nothing more is delivered.
    ASSERT_TRUE(stepUntil([&] { return !hostEvents.events.empty(); }));
    steps(10);
    EXPECT_EQ(hostEvents.take(),
              std::vector<std::string>{"message Guest " + guestAddress() + " late"});
}

TEST_F(DesktopRadioTest, ATextSplitAtEveryByteArrivesOnce) {
    std::unique_ptr<RawPeer> peer = rawGuest();
    const std::string bytes = radio::encodeFrame(FrameKind::kText, "{\"server_code\":4}");
    for (char byte : bytes) {
        EXPECT_TRUE(hostEvents.take().empty());
        peer->send(std::string(1, byte));
        stepUntil([] { return false; }, 1);
    }
    EXPECT_EQ(hostEvents.take(), std::vector<std::string>{fromRaw("{\"server_code\":4}")});

    peer->send(radio::encodeFrame(FrameKind::kText, "one") +
               radio::encodeFrame(FrameKind::kText, ""));
    ASSERT_TRUE(stepUntil([&] { return hostEvents.events.size() == 2; }));
    EXPECT_EQ(hostEvents.take(), (std::vector<std::string>{fromRaw("one"), fromRaw("")}));
}

TEST_F(DesktopRadioTest, BrokenFramesCloseTheLink) {
    const std::string header =
        radio::encodeFrame(FrameKind::kText, std::string(10, 'a')).substr(0, 5);
    const std::pair<std::string, const char*> cases[] = {
        {radio::encodeFrame(FrameKind::kText, std::string(radio::kMaxTextBytes, 'm')).substr(0, 1) +
             std::string("\x00\x01\x00\x01", 4),
         "one byte over the limit"},
        {"?", "an unknown kind"},
        {radio::encodeFrame(FrameKind::kHello, std::string(kRawAddress) + "Again"),
         "a second hello"},
        {radio::encodeFrame(FrameKind::kText, std::string("a\0b", 3)), "a NUL in a text"},
    };
    for (const auto& [bytes, what] : cases) {
        std::unique_ptr<RawPeer> peer = rawGuest();
        peer->send(bytes);
        ASSERT_TRUE(stepUntil([&] { return !hostEvents.events.empty(); })) << what;
        EXPECT_EQ(hostEvents.take(),
                  std::vector<std::string>{std::string("disconnected Raw ") + kRawAddress})
            << what;
        EXPECT_EQ(peer->receive(), "EOF") << what;
        host->openClose();
    }
}

TEST_F(DesktopRadioTest, APeerStalledInAFrameIsClosedAtTheDeadline) {
    std::unique_ptr<RawPeer> peer = rawGuest();
    peer->send(radio::encodeFrame(FrameKind::kText, "never finished").substr(0, 9));
    stepUntil([] { return false; }, 1);
    advanceRadios(radio::RadioLink::kFrameTimeout - 0.1);
    EXPECT_TRUE(hostEvents.events.empty());
    advanceRadios(0.2);
    EXPECT_EQ(hostEvents.take(),
              std::vector<std::string>{std::string("disconnected Raw ") + kRawAddress});
    EXPECT_EQ(peer->receive(), "EOF");
}

TEST_F(DesktopRadioTest, GuestsThatDoNotGreetAreDroppedSilently) {
    host->openHost();
    const std::pair<std::string, const char*> cases[] = {
        {radio::encodeFrame(FrameKind::kText, "hi"), "a text before the hello"},
        {radio::encodeFrame(FrameKind::kHello, "02:00:00:00:00:9Z Bad"), "a malformed address"},
        {radio::encodeFrame(FrameKind::kHello, std::string(kRawAddress) + "bad\n"),
         "a control character"},
        {radio::encodeFrame(FrameKind::kHello, "short"), "a hello too short"},
    };
    for (const auto& [bytes, what] : cases) {
        RawPeer peer(host->getListenPort());
        peer.send(bytes);
        stepUntil([] { return false; }, 2);
        EXPECT_EQ(peer.receive(), "EOF") << what;
    }
    RawPeer silent(host->getListenPort());
    advanceRadios(radio::RadioLink::kGreetingTimeout + 0.1);
    EXPECT_EQ(silent.receive(), "EOF");
    EXPECT_TRUE(hostEvents.events.empty());
}

namespace {
// A listening socket on a free loopback port, for a hand-made host.
int listenOnLoopback(uint16_t& port) {
    return radio::openListener("127.0.0.1", 0, &port);
}
}  // namespace

using HandMadeHostTest = DesktopRadioTest;
using zbtest::announcement;

TEST_F(HandMadeHostTest, OnlyWellFormedAnnouncementsCount) {
    guest->openGuest();
    const std::string bad[] = {
        "ZBR2A" + announcement('A', 4000, kRawAddress, "X").substr(5),
        announcement('A', 4000, kRawAddress, "X").substr(0, 20),
        announcement('A', 4000, "02:00:00:00:00:9z", "X"),
        announcement('A', 4000, kRawAddress, "tab\there"),
        announcement('A', 0, kRawAddress, "X"),
        announcement('Q', 4000, kRawAddress, "X"),
        announcement('A', 4000, kRawAddress, std::string(radio::kMaxNameBytes + 1, 'n')),
        announcement('A', 4000, guestAddress(), "Myself"),
    };
    for (const std::string& datagram : bad) announce(datagram);
    announce(announcement('G', 4000, kRawAddress, "Never seen"));
    stepUntil([] { return false; }, 3);
    EXPECT_TRUE(guestEvents.events.empty());

    announce(announcement('A', 4000, kRawAddress, "Hand"));
    ASSERT_TRUE(stepUntil([&] { return !guestEvents.events.empty(); }));
    EXPECT_EQ(guestEvents.take(),
              std::vector<std::string>{std::string("found Hand ") + kRawAddress});
    // Silent from now on, as a host whose process died.
    advanceRadios(radio::RadioDiscovery::kHostSilence - 0.1);
    EXPECT_TRUE(guestEvents.events.empty());
    advanceRadios(0.2);
    EXPECT_EQ(guestEvents.take(), std::vector<std::string>{std::string("gone ") + kRawAddress});
}

TEST_F(HandMadeHostTest, AWelcomeFromAnotherAddressFailsTheConnection) {
    uint16_t port = 0;
    const int listening = listenOnLoopback(port);
    guest->openGuest();
    announce(announcement('A', port, kRawAddress, "Hand"));
    ASSERT_TRUE(stepUntil([&] { return !guestEvents.take().empty(); }));
    guest->connectToServer(kRawAddress);
    step();
    pollfd p{listening, POLLIN, 0};
    ASSERT_EQ(::poll(&p, 1, zbtest::kKernelWaitMs), 1);
    RawPeer hand(::accept(listening, nullptr, nullptr));
    ASSERT_TRUE(stepUntil([&] { return !hand.receive().empty(); }, 5));  // the hello
    hand.sendFrame(FrameKind::kWelcome, "02:00:00:00:00:77Impostor");
    ASSERT_TRUE(stepUntil([&] { return !guestEvents.events.empty(); }));
    EXPECT_EQ(guestEvents.take(), std::vector<std::string>{std::string("failed ") + kRawAddress});
    ::close(listening);
}

TEST_F(DesktopRadioTest, AKilledHostIsADisconnectWithinASecond) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The host in a process of its own, serving until it is killed.
        ::alarm(30);  // never outlive a failed test by long
        RecordingListener events;
        DesktopRadio hostInChild(settingsFor("Child"), events);
        hostInChild.openHost();
        for (;;) {
            std::vector<pollfd> fds;
            hostInChild.collectPollDescriptors(fds);
            ::poll(fds.data(), fds.size(), 10);
            hostInChild.poll(zbtest::kFrame);
        }
    }
    guest->openGuest();
    std::string childAddress;
    ASSERT_TRUE(stepUntil([&] {
        for (const std::string& e : guestEvents.events)
            if (e.rfind("found Child ", 0) == 0) childAddress = e.substr(12);
        return !childAddress.empty();
    }));
    guest->connectToServer(childAddress);
    ASSERT_TRUE(stepUntil([&] { return guestEvents.has("connected Child " + childAddress); }));
    guestEvents.take();

    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    EXPECT_TRUE(stepUntil([&] { return guestEvents.has("disconnected Child " + childAddress); },
                          static_cast<int>(1.0 / zbtest::kFrame)));
}

TEST_F(DesktopRadioTest, TextsAreHandedOverABoundedNumberAFrameAndAFloodClosesTheLink) {
    const size_t perFrame = radio::RadioLink::kMaxTextsPerPump;
    // A burst within the limit arrives whole and in order, a few per frame,
    // followed by the peer's leaving.
    {
        std::unique_ptr<RawPeer> peer = rawGuest();
        std::string burst;
        for (int i = 0; i < 100; ++i)
            burst += radio::encodeFrame(FrameKind::kText, std::to_string(i));
        peer->send(burst);
        peer.reset();
        std::vector<std::string> got;
        ASSERT_TRUE(stepUntil([&] {
            std::vector<std::string> frame = hostEvents.take();
            EXPECT_LE(frame.size(), perFrame + 1);
            got.insert(got.end(), frame.begin(), frame.end());
            return !got.empty() && got.back().rfind("disconnected", 0) == 0;
        }));
        ASSERT_EQ(got.size(), 101u);
        for (int i = 0; i < 100; ++i) EXPECT_EQ(got[i], fromRaw(std::to_string(i)));
        host->openClose();
    }
    // A flood of tiny texts far past the waiting limit: the peer is dropped
    // as soon as it is read, and no frame hands over more than its share.
    std::unique_ptr<RawPeer> peer = rawGuest();
    std::string flood;
    for (int i = 0; i < 20000; ++i) flood += radio::encodeFrame(FrameKind::kText, "");
    peer->send(flood);
    size_t texts = 0;
    ASSERT_TRUE(stepUntil([&] {
        std::vector<std::string> frame = hostEvents.take();
        EXPECT_LE(frame.size(), perFrame + 1);
        for (const std::string& e : frame) {
            if (e == std::string("disconnected Raw ") + kRawAddress) return true;
            EXPECT_EQ(e, fromRaw(""));
            ++texts;
        }
        return false;
    }));
    EXPECT_EQ(texts, radio::RadioLink::kMaxWaitingTexts);
    EXPECT_EQ(peer->receive(), "EOF");
}

TEST(GreetingSlotsTest, AnAddressOfAnotherComputerHoldsOneSlotAndTheSlotsAreFew) {
    const auto ip = [](const char* dotted) {
        in_addr address{};
        ::inet_pton(AF_INET, dotted, &address);
        return address;
    };
    const in_addr stranger = ip("10.0.0.7"), other = ip("10.0.0.8"), local = ip("127.0.0.1");
    struct Case {
        const char* what;
        std::vector<in_addr> greeting;
        in_addr from;
        bool admitted;
    };
    const Case cases[] = {
        {"the first", {}, stranger, true},
        {"a second from one address", {stranger}, stranger, false},
        {"another address", {stranger}, other, true},
        {"copies on this computer", {local, local}, local, true},
        {"every slot taken", {local, other, stranger, local}, ip("10.0.0.9"), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DesktopRadio::mayGreet(c.greeting, c.from), c.admitted) << c.what;
}

// An idle link stays known to be alive: each side sends a heartbeat when it
// has sent nothing for a while, and a peer heard from never times out.
// One that falls silent is lost at the supervision timeout, on either side.
TEST_F(DesktopRadioTest, HeartbeatsKeepAnIdleLinkAndSilenceLosesIt) {
    join();
    advanceRadios(radio::RadioLink::kSupervisionTimeout * 2);
    EXPECT_TRUE(hostEvents.take().empty());
    EXPECT_TRUE(guestEvents.take().empty());
    guest->sendToAllBTMessage("still here");
    ASSERT_TRUE(stepUntil([&] { return !hostEvents.events.empty(); }));
    EXPECT_EQ(hostEvents.take(),
              std::vector<std::string>{"message Guest " + guestAddress() + " still here"});

    std::unique_ptr<RawPeer> peer = rawGuest();
    const std::string beat = radio::encodeFrame(FrameKind::kBeat, "");
    advanceRadios(radio::RadioLink::kHeartbeatInterval * 4);
    const std::string heard = peer->receiveAll();
    EXPECT_GE(heard.size(), 3 * beat.size());
    EXPECT_EQ(RawPeer::withoutHeartbeats(heard), "");
    // Its own heartbeats keep it in; then it falls silent.
    for (int i = 0; i < 3; ++i) {
        peer->sendFrame(FrameKind::kBeat, "");
        stepUntil([] { return false; }, 1);
        advanceRadios(radio::RadioLink::kSupervisionTimeout * 0.6);
    }
    EXPECT_TRUE(hostEvents.events.empty());
    advanceRadios(radio::RadioLink::kSupervisionTimeout * 0.5);
    EXPECT_EQ(hostEvents.take(),
              std::vector<std::string>{std::string("disconnected Raw ") + kRawAddress});
    EXPECT_EQ(peer->receive(), "EOF");
}

// Outside the lobby a host announces nothing and a guest reports nothing;
// a host leaving the lobby says it is gone.
TEST_F(DesktopRadioTest, OnlyTheLobbyIsDiscoverable) {
    host->openHost();
    guest->openGuest();
    ASSERT_TRUE(stepUntil([&] { return guestEvents.has("found Host " + hostAddress()); }));
    guestEvents.take();
    host->setDiscoverable(false);
    ASSERT_TRUE(stepUntil([&] { return guestEvents.has("gone " + hostAddress()); }));
    guestEvents.take();
    EXPECT_FALSE(stepUntil([&] { return !guestEvents.events.empty(); }, 150));
    host->setDiscoverable(true);
    guest->setDiscoverable(false);
    EXPECT_FALSE(stepUntil([&] { return !guestEvents.events.empty(); }, 60));
    guest->setDiscoverable(true);
    ASSERT_TRUE(stepUntil([&] { return guestEvents.has("found Host " + hostAddress()); }));
}

TEST(RadioSocketTest, AnnouncementsGoToLoopbackAndEveryBroadcastInterfaceOrTheBoundOne) {
    const auto dotted = [](const in_addr& a) {
        char text[INET_ADDRSTRLEN] = {};
        ::inet_ntop(AF_INET, &a, text, sizeof(text));
        return std::string(text);
    };
    const std::vector<in_addr> bound = radio::broadcastAddresses("127.0.0.1");
    ASSERT_EQ(bound.size(), 1u);
    EXPECT_EQ(dotted(bound[0]), "127.255.255.255");
    const std::vector<in_addr> every = radio::broadcastAddresses("");
    ASSERT_GE(every.size(), 1u);
    EXPECT_EQ(dotted(every[0]), "127.255.255.255");
    for (size_t i = 1; i < every.size(); ++i) {
        EXPECT_FALSE(radio::isLoopback(every[i])) << dotted(every[i]);
        for (size_t j = 0; j < i; ++j) EXPECT_NE(every[i].s_addr, every[j].s_addr);
    }
}
