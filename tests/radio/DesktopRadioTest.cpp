#include <signal.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>

#include "RadioDiscovery.h"
#include "RadioIdentity.h"
#include "RadioLink.h"
#include "RadioTestSupport.h"

using radio::DesktopRadio;
using radio::FrameKind;
using zbtest::HandPeer;
using zbtest::RadioTest;
using zbtest::RawPeer;
using zbtest::RecordingListener;

namespace {
// Has the 17 characters of a radio address. A hello carries the address and then the name with no
// separator, so the fixed length is what divides them.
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
    // A hand-made guest on the host, greeted and paired.
    std::unique_ptr<HandPeer> rawGuest() {
        host->openHost();
        auto peer = std::make_unique<HandPeer>(std::make_unique<RawPeer>(host->getListenPort()),
                                               true, kRawAddress, "Raw");
        EXPECT_TRUE(stepUntil([&] {
            peer->pump();
            return hostEvents.has(std::string("joined Raw ") + kRawAddress);
        }));
        EXPECT_TRUE(stepUntil([&] { return peer->pump() && peer->heardConfirm(); }));
        hostEvents.take();
        return peer;
    }
    std::string fromRaw(const std::string& text) {
        return std::string("message Raw ") + kRawAddress + " " + text;
    }
    // A hello as a guest sends it: two keys, the address and the name.
    static std::string hello(const std::string& address, const std::string& name) {
        return radio::encodeFrame(FrameKind::kHello,
                                  std::string(2 * radio::kKeyBytes, 'k') + address + name);
    }

    // The listeners stand before the radios that report to them: members are destroyed in reverse
    // order, so the radios go first.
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
    // Neither being found nor closing itself is an event for the host.
    EXPECT_TRUE(hostEvents.take().empty());
}

TEST_F(DesktopRadioTest, GuestAndHostExchangeTextsBothWays) {
    join();
    EXPECT_EQ(guest->getServerAddress(), hostAddress());
    EXPECT_EQ(host->getServerAddress(), "");
    guest->sendToAllBTMessage("{\"command\":\"a_u\"}");
    // The explicit length 8 keeps the NUL inside the string. The sender cuts the text there and
    // "cut" arrives; a NUL that does reach the wire closes the link, as BrokenFramesCloseTheLink
    // shows.
    guest->sendToAllBTMessage(std::string("cut\0here", 8));  // as a Java string would be
    host->sendToAllBTMessage("10|1000|Host|" + hostAddress() + "|0|1.2|");
    // The two directions have no order between them, so the wait covers both: two texts at the
    // host and one at the guest.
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
    // The text that is too long goes first, so it would show up ahead of the other if it were
    // carried. That the next one arrives shows the refusal leaves the link open.
    guest->sendToAllBTMessage(longest + "y");
    guest->sendToAllBTMessage(longest);
    ASSERT_TRUE(stepUntil([&] { return !hostEvents.events.empty(); }));
    // A few more frames give a stray second event time to appear.
    steps(5);
    EXPECT_EQ(hostEvents.take(),
              std::vector<std::string>{"message Guest " + guestAddress() + " " + longest});
}

TEST_F(DesktopRadioTest, ClosingOneSideIsADisconnectOnTheOther) {
    join();
    host->openClose();
    ASSERT_TRUE(stepUntil([&] { return guestEvents.events.size() == 2; }));
    // The order is part of the expectation: the host is reported gone before the link to it is
    // reported lost.
    EXPECT_EQ(guestEvents.take(), (std::vector<std::string>{"gone " + hostAddress(),
                                                            "disconnected Host " + hostAddress()}));
    EXPECT_EQ(guest->getServerAddress(), "");
    // The guest falls back to searching, which is why the reopened host below is found without
    // another openGuest().
    EXPECT_EQ(guest->getBTState(), DesktopRadio::kStateGuest);
    EXPECT_TRUE(hostEvents.take().empty());  // what the host closed itself is not reported

    host->openHost();
    ASSERT_TRUE(stepUntil([&] { return guestEvents.has("found Host " + hostAddress()); }));
    guest->connectToServer(hostAddress());
    ASSERT_TRUE(stepUntil([&] { return hostEvents.has("joined Guest " + guestAddress()); }));
    guest->openClose();
    // The join is still in the record, so the disconnect is the second event.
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
    // Blocking comes after the host was found, so it is the connection that is refused. It does
    // not stop the announcements: the host is found again below while still blocked.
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
    // The first guest was in before block() and has to get the text as well, so the wait needs
    // both listeners.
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
    HandPeer first(std::make_unique<RawPeer>(host->getListenPort()), true, "02:00:00:00:00:01",
                   "First");
    HandPeer second(std::make_unique<RawPeer>(host->getListenPort()), true, "02:00:00:00:00:02",
                    "Second");
    hostEvents.onEvent = [&] { host->block(); };  // as the room does on its first guest
    ASSERT_TRUE(stepUntil([&] {
        first.pump();
        second.pump();
        return !hostEvents.events.empty();
    }));
    for (int i = 0; i < 5; ++i) {
        first.pump();
        second.pump();
        stepUntil([] { return false; }, 1);
    }
    ASSERT_EQ(hostEvents.events.size(), 1u);
    const bool firstIn = hostEvents.events[0] == "joined First 02:00:00:00:00:01";
    EXPECT_TRUE(firstIn || hostEvents.events[0] == "joined Second 02:00:00:00:00:02");
    HandPeer& in = firstIn ? first : second;
    HandPeer& away = firstIn ? second : first;
    EXPECT_TRUE(in.heardConfirm());  // welcomed, and stays
    EXPECT_FALSE(in.hasEnded());
    EXPECT_TRUE(away.hasEnded());
    hostEvents.onEvent = nullptr;
    host->sendToAllBTMessage("to the room");
    EXPECT_TRUE(stepUntil([&] { return in.pump() && !in.texts().empty(); }));
    EXPECT_EQ(in.texts(), std::vector<std::string>{"to the room"});
}

TEST_F(DesktopRadioTest, SearchingAgainReportsTheHostsAgain) {
    host->openHost();
    guest->openGuest();
    ASSERT_TRUE(stepUntil([&] { return guestEvents.has("found Host " + hostAddress()); }));
    guestEvents.take();
    // Opening again while already searching forgets which hosts were reported. The record was
    // emptied above, so the event awaited next is a new one.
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
    // Both refusals come as events that carry the address asked for, the first from a radio that
    // was idle, the second from one that was searching.
    EXPECT_EQ(guestEvents.take(),
              (std::vector<std::string>{"failed " + hostAddress(), "failed 02:00:00:00:00:01"}));
}

TEST_F(DesktopRadioTest, EventsOfAClosedSessionAreDropped) {
    join();
    guest->sendToAllBTMessage("late");
    // The host closes from within its own event, so the radio has to cope with losing its links
    // while it is still delivering.
    hostEvents.onEvent = [&] { host->openClose(); };
    guest->openClose();
    // The text and the guest's leaving may arrive in one frame: once the
    // host has closed in reaction to the first, nothing more is delivered.
    ASSERT_TRUE(stepUntil([&] { return !hostEvents.events.empty(); }));
    // Were the closed session still reporting, the guest's disconnect would turn up in these
    // frames.
    steps(10);
    EXPECT_EQ(hostEvents.take(),
              std::vector<std::string>{"message Guest " + guestAddress() + " late"});
}

TEST_F(DesktopRadioTest, ATextSplitAtEveryByteArrivesOnce) {
    std::unique_ptr<HandPeer> peer = rawGuest();
    const std::string bytes = peer->sealed('T', "{\"server_code\":4}");
    for (char byte : bytes) {
        EXPECT_TRUE(hostEvents.take().empty());
        peer->sendRaw(std::string(1, byte));
        stepUntil([] { return false; }, 1);
    }
    EXPECT_EQ(hostEvents.take(), std::vector<std::string>{fromRaw("{\"server_code\":4}")});

    // Two frames in one read.
    const std::string one = peer->sealed('T', "one");
    peer->sendRaw(one + peer->sealed('T', ""));
    ASSERT_TRUE(stepUntil([&] { return hostEvents.events.size() == 2; }));
    EXPECT_EQ(hostEvents.take(), (std::vector<std::string>{fromRaw("one"), fromRaw("")}));
}

// Every frame is sealed under the next number of its direction: one
// replayed, dropped (the next comes first), altered or unsealed ends the
// link, as does a broken frame.
TEST_F(DesktopRadioTest, BrokenReplayedReorderedOrAlteredFramesCloseTheLink) {
    struct Case {
        const char* what;
        std::function<std::string(HandPeer&)> bytes;
        bool firstArrives;  // a first, honest text is handed over before the end
    };
    const auto altered = [](std::string frame) {
        frame[frame.size() / 2] ^= 1;
        return frame;
    };
    const Case cases[] = {
        {"one byte over the limit",
         [](HandPeer&) {
             return std::string("S\x00\x01\x00\x12", 5);  // kMaxSealedBytes + 1
         },
         false},
        {"an unknown kind", [](HandPeer&) { return std::string("?"); }, false},
        {"a second hello", [](HandPeer&) { return hello(kRawAddress, "Again"); }, false},
        {"a NUL in a text", [](HandPeer& p) { return p.sealed('T', std::string("a\0b", 3)); },
         false},
        {"an unknown sealed kind", [](HandPeer& p) { return p.sealed('X', "x"); }, false},
        {"an acknowledgement of texts never sent",
         [](HandPeer& p) { return p.sealed('A', HandPeer::count(1)); }, false},
        {"an acknowledgement cut short", [](HandPeer& p) { return p.sealed('A', "1234"); }, false},
        {"a resume's answer on an open link",
         [](HandPeer& p) { return p.sealed('R', HandPeer::count(0)); }, false},
        {"a frame replayed",
         [](HandPeer& p) {
             const std::string once = p.sealed('T', "once");
             return once + once;
         },
         true},
        {"a frame dropped",
         [](HandPeer& p) {
             const std::string first = p.sealed('T', "first");
             p.sealed('T', "lost");
             return first + p.sealed('T', "after the lost one");
         },
         true},
        {"frames reordered",
         [](HandPeer& p) {
             const std::string first = p.sealed('T', "first");
             const std::string second = p.sealed('T', "second");
             const std::string third = p.sealed('T', "third");
             return first + third + second;
         },
         true},
        {"a frame altered",
         [&](HandPeer& p) {
             const std::string first = p.sealed('T', "first");
             return first + altered(p.sealed('T', "altered"));
         },
         true},
        {"a text in the clear",
         [](HandPeer& p) {
             const std::string first = p.sealed('T', "first");
             return first +
                    radio::encodeFrame(FrameKind::kSealed, "Tin the clear" + std::string(16, '\0'));
         },
         true},
    };
    for (const Case& c : cases) {
        std::unique_ptr<HandPeer> peer = rawGuest();
        peer->sendRaw(c.bytes(*peer));
        ASSERT_TRUE(stepUntil([&] {
            return hostEvents.has(std::string("disconnected Raw ") + kRawAddress);
        })) << c.what;
        std::vector<std::string> expected;
        if (c.firstArrives)
            expected.push_back(
                fromRaw(c.what == std::string("a frame replayed") ? "once" : "first"));
        expected.push_back(std::string("disconnected Raw ") + kRawAddress);
        EXPECT_EQ(hostEvents.take(), expected) << c.what;
        EXPECT_TRUE(stepUntil([&] { return !peer->pump(); }, 5)) << c.what;
        host->openClose();
    }
}

TEST_F(DesktopRadioTest, APeerStalledInAFrameIsClosedAtTheDeadline) {
    std::unique_ptr<HandPeer> peer = rawGuest();
    peer->sendRaw(peer->sealed('T', "never finished").substr(0, 9));
    stepUntil([] { return false; }, 3);  // the bytes are in
    advanceRadios(radio::RadioLink::kFrameTimeout - 0.1);
    EXPECT_TRUE(hostEvents.events.empty());
    advanceRadios(0.2);
    EXPECT_EQ(hostEvents.take(),
              std::vector<std::string>{std::string("disconnected Raw ") + kRawAddress});
    EXPECT_EQ(peer->raw().receive().find("EOF") != std::string::npos, true);
}

TEST_F(DesktopRadioTest, GuestsThatDoNotGreetAreDroppedSilently) {
    host->openHost();
    const std::pair<std::string, const char*> cases[] = {
        {radio::encodeFrame(FrameKind::kSealed, std::string(20, 's')), "a sealed frame first"},
        {hello("02:00:00:00:00:9Z", "Bad"), "a malformed address"},
        {hello(kRawAddress, "bad\n"), "a control character"},
        {radio::encodeFrame(FrameKind::kHello, "short"), "a hello too short"},
        {radio::encodeFrame(FrameKind::kProof, std::string(64, 'p')), "a proof first"},
    };
    for (const auto& [bytes, what] : cases) {
        RawPeer peer(host->getListenPort());
        peer.send(bytes);
        stepUntil([] { return false; }, 2);
        EXPECT_EQ(peer.receive(), "EOF") << what;
    }
    // A hello whose proof never comes, or comes signed by another key.
    for (bool wrongProof : {false, true}) {
        RawPeer peer(host->getListenPort());
        peer.send(hello(kRawAddress, "No proof"));
        stepUntil([] { return false; }, 2);
        EXPECT_NE(peer.receive().find(host->getMyAddress()), std::string::npos);  // the welcome
        if (wrongProof) peer.sendFrame(FrameKind::kProof, std::string(64, 'p'));
        if (!wrongProof) advanceRadios(radio::RadioLink::kGreetingTimeout + 0.1);
        stepUntil([] { return false; }, 2);
        EXPECT_EQ(peer.receive(), "EOF") << wrongProof;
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

class HandMadeHostTest : public DesktopRadioTest {
  protected:
    std::string announcement(char kind, uint16_t port, const std::string& address,
                             const std::string& name) {
        return zbtest::announcement(kind, port, address, name, handKey, ++number);
    }
    radio::DeviceKey handKey = radio::DeviceKey::generate();
    uint64_t number = 1000;
};

TEST_F(HandMadeHostTest, OnlyWellFormedSignedAnnouncementsCount) {
    guest->openGuest();
    const radio::DeviceKey otherKey = radio::DeviceKey::generate();
    const auto resigned = [&](std::string datagram, size_t at, char byte) {
        datagram[at] = byte;  // the signature no longer fits
        return datagram;
    };
    const std::string bad[] = {
        "ZBR1A" + announcement('A', 4000, kRawAddress, "X").substr(5),
        announcement('A', 4000, kRawAddress, "X").substr(0, 20),
        announcement('A', 4000, "02:00:00:00:00:9z", "X"),
        announcement('A', 4000, kRawAddress, "tab\there"),
        announcement('A', 0, kRawAddress, "X"),
        announcement('Q', 4000, kRawAddress, "X"),
        announcement('A', 4000, kRawAddress, std::string(radio::kMaxNameBytes + 1, 'n')),
        announcement('A', 4000, guestAddress(), "Myself"),
        resigned(announcement('A', 4000, kRawAddress, "Forged"), 5, 0x20),
    };
    for (const std::string& datagram : bad) announce(datagram);
    announce(announcement('G', 4000, kRawAddress, "Never seen"));
    stepUntil([] { return false; }, 3);
    EXPECT_TRUE(guestEvents.events.empty());

    const std::string first = announcement('A', 4000, kRawAddress, "Hand");
    announce(first);
    ASSERT_TRUE(stepUntil([&] { return !guestEvents.events.empty(); }));
    EXPECT_EQ(guestEvents.take(),
              std::vector<std::string>{std::string("found Hand ") + kRawAddress});
    // Nobody without the host's key takes its entry over or says it is
    // gone, and an old "gone" of its own played again does nothing.
    const std::string oldGone = announcement('G', 4000, kRawAddress, "Hand");
    announce(announcement('A', 4000, kRawAddress, "Hand"));
    for (int i = 0; i < 20; ++i) {
        announce(zbtest::announcement('G', 4000, kRawAddress, "Hand", otherKey, number + 100 + i));
        announce(zbtest::announcement('A', 5000, kRawAddress, "Impostor", otherKey, number + 200));
        announce(oldGone);
        announce(first);
    }
    stepUntil([] { return false; }, 3);
    EXPECT_TRUE(guestEvents.events.empty());
    // Silent from now on, as a host whose process died.
    advanceRadios(radio::RadioDiscovery::kHostSilence - 0.1);
    EXPECT_TRUE(guestEvents.events.empty());
    advanceRadios(0.2);
    EXPECT_EQ(guestEvents.take(), std::vector<std::string>{std::string("gone ") + kRawAddress});
}

// The guest holds its host to the key it announced: a welcome from another
// address or signed by another key fails the connection; the right one
// pairs and connects.
TEST_F(HandMadeHostTest, OnlyTheAnnouncedHostsWelcomeConnects) {
    uint16_t port = 0;
    const int listening = listenOnLoopback(port);
    guest->openGuest();
    const auto join = [&] {
        announce(announcement('A', port, kRawAddress, "Hand"));
        EXPECT_TRUE(stepUntil([&] { return !guestEvents.take().empty(); }));
        guest->connectToServer(kRawAddress);
        step();
        pollfd p{listening, POLLIN, 0};
        EXPECT_EQ(::poll(&p, 1, zbtest::kKernelWaitMs), 1);
        return std::make_unique<RawPeer>(::accept(listening, nullptr, nullptr));
    };
    struct Case {
        const char* what;
        const char* address;
        bool ownKey;
    };
    for (const Case& c : {Case{"another address", "02:00:00:00:00:77", true},
                          Case{"another key", kRawAddress, false}}) {
        HandPeer hand(join(), false, c.address, "Impostor");
        if (c.ownKey) hand.key = handKey;
        ASSERT_TRUE(stepUntil([&] {
            hand.pump();
            return !guestEvents.events.empty();
        })) << c.what;
        EXPECT_EQ(guestEvents.take(),
                  std::vector<std::string>{std::string("failed ") + kRawAddress})
            << c.what;
    }
    HandPeer hand(join(), false, kRawAddress, "Hand");
    hand.key = handKey;
    ASSERT_TRUE(stepUntil([&] {
        hand.pump();
        return !guestEvents.events.empty();
    }));
    EXPECT_EQ(guestEvents.take(),
              std::vector<std::string>{std::string("connected Hand ") + kRawAddress});
    EXPECT_EQ(hand.peerKey(), guest->getDeviceKey().publicKey);
    ::close(listening);
}

TEST_F(DesktopRadioTest, AKilledHostIsADisconnectWithinASecond) {
    // The child gets copies of the fixture's radios but leaves them alone and builds its own. Its
    // loop has no exit, so it does not run on into the rest of the test.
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
            // poll() above waits up to 10 ms for traffic; the radio is then told that one frame
            // has passed.
            hostInChild.poll(zbtest::kFrame);
        }
    }
    guest->openGuest();
    std::string childAddress;
    ASSERT_TRUE(stepUntil([&] {
        // "found Child " is 12 characters long, so the rest of the event is the address.
        for (const std::string& e : guestEvents.events)
            if (e.rfind("found Child ", 0) == 0) childAddress = e.substr(12);
        return !childAddress.empty();
    }));
    guest->connectToServer(childAddress);
    ASSERT_TRUE(stepUntil([&] { return guestEvents.has("connected Child " + childAddress); }));
    guestEvents.take();

    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    // SIGKILL leaves the child no chance to close its radio or say goodbye; the system closes its
    // sockets, and the guest has to notice that. The limit is the number of frames in one second.
    EXPECT_TRUE(stepUntil([&] { return guestEvents.has("disconnected Child " + childAddress); },
                          static_cast<int>(1.0 / zbtest::kFrame)));
}

TEST_F(DesktopRadioTest, TextsAreHandedOverABoundedNumberAFrameAndAFloodClosesTheLink) {
    const size_t perFrame = radio::RadioLink::kMaxTextsPerPump;
    // A burst within the limit arrives whole and in order, a few per frame,
    // followed by the peer's leaving.
    {
        std::unique_ptr<HandPeer> peer = rawGuest();
        std::string burst;
        for (int i = 0; i < 100; ++i) burst += peer->sealed('T', std::to_string(i));
        peer->sendRaw(burst);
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
    std::unique_ptr<HandPeer> peer = rawGuest();
    std::string flood;
    for (int i = 0; i < 20000; ++i) flood += peer->sealed('T', "");
    peer->sendRaw(flood);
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
    EXPECT_TRUE(stepUntil([&] { return !peer->pump(); }, 5));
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

    std::unique_ptr<HandPeer> peer = rawGuest();
    const int before = peer->beats();
    advanceRadios(radio::RadioLink::kHeartbeatInterval * 4);
    stepUntil([&] { return !peer->pump() || peer->beats() >= before + 3; }, 5);
    EXPECT_GE(peer->beats(), before + 3);
    EXPECT_TRUE(peer->texts().empty());
    // Its own heartbeats keep it in; then it falls silent. The silence
    // counts from what was heard last.
    for (int i = 0; i < 3; ++i) {
        peer->sendRaw(peer->sealed('B', ""));
        stepUntil([] { return false; }, 3);
        EXPECT_LT(host->getLinkSilence(), DesktopRadio::kShownSilence);
        advanceRadios(radio::RadioLink::kSupervisionTimeout * 0.6);
        EXPECT_GE(host->getLinkSilence(), DesktopRadio::kShownSilence);
        // Frames far ahead of the clock: no player is told yet.
        EXPECT_FALSE(host->isLinkSilentToPlayer());
    }
    EXPECT_TRUE(hostEvents.events.empty());
    advanceRadios(radio::RadioLink::kSupervisionTimeout * 0.5);
    EXPECT_EQ(hostEvents.take(),
              std::vector<std::string>{std::string("disconnected Raw ") + kRawAddress});
    EXPECT_TRUE(stepUntil([&] { return !peer->pump(); }, 5));
}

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

namespace {
// Writes down what the radio asks and how each attempt ends.
class RecordingAgent : public radio::PairingAgent {
  public:
    struct Ask {
        unsigned request;
        std::string name, code;
    };
    void askToPair(unsigned request, const std::string& name, const std::string& code) override {
        asks.push_back({request, name, code});
    }
    void pairingEnded(unsigned request, Outcome outcome) override {
        ends.emplace_back(request, outcome);
    }
    std::vector<Ask> asks;
    std::vector<std::pair<unsigned, Outcome>> ends;
};
using Outcome = radio::PairingAgent::Outcome;
}  // namespace

class PairingTest : public DesktopRadioTest {
  protected:
    void SetUp() override {
        DesktopRadioTest::SetUp();
        host->setPairingAgent(&hostAgent);
        guest->setPairingAgent(&guestAgent);
    }
    // The guest asks to join; both players are asked.
    void ask() {
        host->openHost();
        guest->openGuest();
        ASSERT_TRUE(stepUntil([&] { return guestEvents.has("found Host " + hostAddress()); }));
        guestEvents.take();
        guest->connectToServer(hostAddress());
        ASSERT_TRUE(stepUntil([&] { return !hostAgent.asks.empty() && !guestAgent.asks.empty(); }));
    }
    RecordingAgent hostAgent, guestAgent;
};

// The first meeting shows one six-digit code on both sides and joins only
// once both players said yes; the devices then know each other by key, and
// the next join asks nothing.
TEST_F(PairingTest, NewDevicesJoinOnceBothConfirmTheSameCodeAndAreRemembered) {
    ask();
    const RecordingAgent::Ask h = hostAgent.asks[0], g = guestAgent.asks[0];
    EXPECT_EQ(h.name, "Guest");
    EXPECT_EQ(g.name, "Host");
    EXPECT_EQ(h.code, g.code);
    ASSERT_EQ(h.code.size(), 6u);
    EXPECT_TRUE(std::all_of(h.code.begin(), h.code.end(), ::isdigit));
    host->answerPairing(h.request, true);
    stepUntil([] { return false; }, 10);
    EXPECT_TRUE(hostEvents.events.empty());
    EXPECT_TRUE(guestEvents.events.empty());
    guest->answerPairing(g.request, true);
    ASSERT_TRUE(
        stepUntil([&] { return !hostEvents.events.empty() && !guestEvents.events.empty(); }));
    EXPECT_EQ(hostEvents.take(), std::vector<std::string>{"joined Guest " + guestAddress()});
    EXPECT_EQ(guestEvents.take(), std::vector<std::string>{"connected Host " + hostAddress()});
    EXPECT_EQ(hostAgent.ends,
              (std::vector<std::pair<unsigned, Outcome>>{{h.request, Outcome::kPaired}}));
    EXPECT_EQ(guestAgent.ends,
              (std::vector<std::pair<unsigned, Outcome>>{{g.request, Outcome::kPaired}}));
    guest->sendToAllBTMessage("sealed");
    ASSERT_TRUE(stepUntil([&] { return !hostEvents.events.empty(); }));
    EXPECT_EQ(hostEvents.take(),
              std::vector<std::string>{"message Guest " + guestAddress() + " sealed"});

    guest->openClose();
    ASSERT_TRUE(stepUntil([&] { return !hostEvents.events.empty(); }));
    hostEvents.take();
    guest->openGuest();
    ASSERT_TRUE(stepUntil([&] { return guestEvents.has("found Host " + hostAddress()); }));
    guest->connectToServer(hostAddress());
    ASSERT_TRUE(stepUntil([&] { return guestEvents.has("connected Host " + hostAddress()); }));
    EXPECT_EQ(hostAgent.asks.size(), 1u);
    EXPECT_EQ(guestAgent.asks.size(), 1u);
}

// A refusal on either side, or no answer in time, ends the attempt: the
// guest's join fails, the host's room stays as it was, and each player is
// told why.
TEST_F(PairingTest, ARefusalOrNoAnswerEndsTheAttemptAndSaysWhy) {
    struct Case {
        const char* what;
        bool guestRefuses, hostRefuses;
        Outcome hostEnd, guestEnd;
    };
    const Case cases[] = {
        {"the guest refuses", true, false, Outcome::kRefusedThere, Outcome::kRefusedHere},
        {"the host refuses", false, true, Outcome::kRefusedHere, Outcome::kRefusedThere},
        {"nobody answers", false, false, Outcome::kTimedOut, Outcome::kTimedOut},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        hostAgent = {};
        guestAgent = {};
        ask();
        const unsigned h = hostAgent.asks[0].request, g = guestAgent.asks[0].request;
        if (c.guestRefuses) guest->answerPairing(g, false);
        if (c.hostRefuses) host->answerPairing(h, false);
        if (!c.guestRefuses && !c.hostRefuses) {
            advanceRadios(radio::RadioLink::kPairingTimeout - 1);
            EXPECT_TRUE(hostAgent.ends.empty() && guestAgent.ends.empty());
            advanceRadios(1.1);
        }
        ASSERT_TRUE(stepUntil([&] { return !hostAgent.ends.empty() && !guestAgent.ends.empty(); }));
        EXPECT_EQ(hostAgent.ends, (std::vector<std::pair<unsigned, Outcome>>{{h, c.hostEnd}}));
        EXPECT_EQ(guestAgent.ends, (std::vector<std::pair<unsigned, Outcome>>{{g, c.guestEnd}}));
        ASSERT_TRUE(stepUntil([&] { return guestEvents.has("failed " + hostAddress()); }));
        EXPECT_TRUE(hostEvents.take().empty());
        guestEvents.take();
        host->openClose();
        guest->openClose();
    }
}

// A drop shorter than the supervision timeout is bridged: the guest
// connects again, both sides prove their keys in a new handshake, and each
// sends again what the other has not taken. The game sees every text once
// and in order, and never learns of the drop.
TEST_F(DesktopRadioTest, ADroppedConnectionResumesWithEveryTextOnceAndInOrder) {
    struct Case {
        const char* what;
        std::function<void(zbtest::LinkRelay&)> drop;
        // Seconds of frames before the path is back, without waiting.
        double down;
    };
    const Case cases[] = {
        {"a reset connection", [](zbtest::LinkRelay& r) { r.reset(); }, 0},
        {"texts lost on the way, then a reset",
         [&](zbtest::LinkRelay& r) {
             r.swallowToGuest = true;
             host->sendToAllBTMessage("lost 1");
             host->sendToAllBTMessage("lost 2");
             stepUntil([] { return false; }, 3);
             r.swallowToGuest = false;
             r.reset();
         },
         0},
        {"an outage past the guest's patience", [](zbtest::LinkRelay& r) { r.held = true; },
         radio::RadioLink::kResumeAfter + 1.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        host->setDiscoverable(false);  // the relay's announcement below is the only one
        host->openHost();
        guest->openGuest();
        zbtest::LinkRelay through(host->getListenPort());
        relay = &through;
        announce(zbtest::announcement('A', through.port(), hostAddress(), "Host",
                                      host->getDeviceKey(), 1));
        ASSERT_TRUE(stepUntil([&] { return guestEvents.has("found Host " + hostAddress()); }));
        guest->connectToServer(hostAddress());
        ASSERT_TRUE(stepUntil([&] {
            return hostEvents.has("joined Guest " + guestAddress()) &&
                   guestEvents.has("connected Host " + hostAddress());
        }));
        hostEvents.take();
        guestEvents.take();

        const auto bothWays = [&](const std::string& text) {
            host->sendToAllBTMessage("to guest " + text);
            guest->sendToAllBTMessage("to host " + text);
        };
        bothWays("before");
        ASSERT_TRUE(stepUntil([&] { return hostEvents.events.size() == 1; }));
        ASSERT_TRUE(stepUntil([&] { return guestEvents.events.size() == 1; }));
        c.drop(through);
        bothWays("while down");
        advanceRadios(c.down);
        through.held = false;
        bothWays("after");
        std::vector<std::string> toGuest = {"to guest before"};
        if (c.what == std::string("texts lost on the way, then a reset"))
            toGuest.insert(toGuest.end(), {"lost 1", "lost 2"});
        toGuest.insert(toGuest.end(), {"to guest while down", "to guest after"});
        std::vector<std::string> expectGuest, expectHost;
        for (const std::string& t : toGuest)
            expectGuest.push_back("message Host " + hostAddress() + " " + t);
        for (const char* t : {"before", "while down", "after"})
            expectHost.push_back("message Guest " + guestAddress() + " to host " + t);
        ASSERT_TRUE(stepUntil(
            [&] {
                return hostEvents.events.size() >= expectHost.size() &&
                       guestEvents.events.size() >= expectGuest.size();
            },
            300));
        steps(30);  // nothing more comes: no text twice, no disconnect
        // The relay's one announcement ages out meanwhile; out of the lobby
        // nobody listens to that.
        std::vector<std::string> toGuestSeen;
        for (const std::string& e : guestEvents.take())
            if (e != "gone " + hostAddress()) toGuestSeen.push_back(e);
        EXPECT_EQ(hostEvents.take(), expectHost);
        EXPECT_EQ(toGuestSeen, expectGuest);
        EXPECT_GE(through.accepted, 2);
        EXPECT_EQ(guest->getServerAddress(), hostAddress());
        relay = nullptr;
        host->openClose();
        guest->openClose();
    }
}

// Texts are counted in each direction and acknowledged by count: at once
// every so many texts, otherwise soon after the last; what the peer
// acknowledges is no longer kept for sending again.
TEST_F(DesktopRadioTest, TextsAreAcknowledgedByCount) {
    std::unique_ptr<HandPeer> peer = rawGuest();
    const uint64_t every = radio::RadioLink::kAckEvery;
    for (uint64_t i = 0; i < every + 3; ++i) peer->sendText("t" + std::to_string(i));
    ASSERT_TRUE(stepUntil([&] { return peer->pump() && !peer->acks().empty(); }, 5));
    EXPECT_EQ(peer->acks(), std::vector<uint64_t>{every});  // before any time has passed
    advanceRadios(radio::RadioLink::kAckDelay + 0.05);
    ASSERT_TRUE(stepUntil([&] { return peer->pump() && peer->acks().size() == 2; }, 5));
    EXPECT_EQ(peer->acks().back(), every + 3);
    EXPECT_EQ(hostEvents.take().size(), every + 3);

    // What the host sends waits for the peer's count.
    for (const char* t : {"a", "b", "c"}) host->sendToAllBTMessage(t);
    ASSERT_TRUE(stepUntil([&] { return peer->pump() && peer->texts().size() == 3; }, 5));
    peer->sendRaw(peer->sealed('A', HandPeer::count(2)));
    stepUntil([] { return false; }, 3);
    // A count lower than one taken before is a lie, and ends the link.
    peer->sendRaw(peer->sealed('A', HandPeer::count(1)));
    ASSERT_TRUE(stepUntil([&] { return !hostEvents.events.empty(); }));
    EXPECT_EQ(hostEvents.take(),
              std::vector<std::string>{std::string("disconnected Raw ") + kRawAddress});
}

// A device that shows a paired device's name or address without its key is
// not that device: it is listed as a new one (its name followed by the last
// digits of its address), and it cannot keep the paired device's address.
TEST_F(HandMadeHostTest, ADeviceWithAPairedNameOrAddressButNotItsKeyIsListedAsNew) {
    radio::MemoryKeyring keyring;
    const radio::DeviceKey paired = radio::DeviceKey::generate();
    keyring.remember(paired.publicKey, "Ann");
    guest->setKeyring(&keyring);
    guest->openGuest();
    const radio::DeviceKey stranger = radio::DeviceKey::generate();
    struct Case {
        const radio::DeviceKey& key;
        const char* address;
        const char* name;
        std::vector<std::string> events;
    };
    const Case cases[] = {
        {paired, "02:00:00:00:00:A1", "Ann", {"found Ann 02:00:00:00:00:A1"}},
        {stranger, "02:00:00:00:00:B2", "Ann", {"found Ann-00B2 02:00:00:00:00:B2"}},
        {stranger, "02:00:00:00:00:C3", "Bob", {"found Bob 02:00:00:00:00:C3"}},
        // The paired device's address, shown with another key: nothing.
        {stranger, "02:00:00:00:00:A1", "Ann", {}},
        // A stranger came first to an address; the paired device takes it.
        {stranger, "02:00:00:00:00:D4", "Ann", {"found Ann-00D4 02:00:00:00:00:D4"}},
        {paired,
         "02:00:00:00:00:D4",
         "Ann",
         {"gone 02:00:00:00:00:D4", "found Ann 02:00:00:00:00:D4"}},
        // And keeps it.
        {stranger, "02:00:00:00:00:D4", "Ann", {}},
    };
    for (const Case& c : cases) {
        announce(zbtest::announcement('A', 4000, c.address, c.name, c.key, ++number));
        stepUntil([&] { return guestEvents.events.size() >= c.events.size() && !c.events.empty(); },
                  c.events.empty() ? 3 : 60);
        EXPECT_EQ(guestEvents.take(), c.events) << c.key.publicKey.size() << c.address;
    }
}

// Only the device that holds the link's key resumes it: a stranger naming
// the link proves another key and is closed, the link untouched; the device
// itself gets the host's count and what it missed, and the game above
// notices nothing.
TEST_F(DesktopRadioTest, OnlyTheDeviceWithTheLinksKeyResumesIt) {
    std::unique_ptr<HandPeer> peer = rawGuest();
    const std::string session = peer->sessionId();
    peer->sendText("one");
    peer->sendText("two");
    ASSERT_TRUE(stepUntil([&] { return hostEvents.events.size() == 2; }));
    const radio::DeviceKey key = peer->key;
    peer->resetConnection();
    stepUntil([] { return false; }, 3);
    host->sendToAllBTMessage("while away");

    HandPeer stranger(std::make_unique<RawPeer>(host->getListenPort()), kRawAddress, "Raw",
                      radio::DeviceKey::generate(), session, 0);
    EXPECT_TRUE(stepUntil([&] { return !stranger.pump(); }));
    EXPECT_EQ(stranger.resumedAt(), -1);
    EXPECT_TRUE(stranger.texts().empty());

    HandPeer back(std::make_unique<RawPeer>(host->getListenPort()), kRawAddress, "Raw", key,
                  session, 0);
    ASSERT_TRUE(stepUntil([&] { return back.pump() && !back.texts().empty(); }));
    EXPECT_EQ(back.resumedAt(), 2);  // the host took both texts
    EXPECT_EQ(back.texts(), std::vector<std::string>{"while away"});
    back.sendText("three");
    ASSERT_TRUE(stepUntil([&] { return hostEvents.events.size() == 3; }));
    EXPECT_EQ(hostEvents.take(),
              (std::vector<std::string>{fromRaw("one"), fromRaw("two"), fromRaw("three")}));
}
