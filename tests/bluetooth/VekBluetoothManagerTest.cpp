#include "BluetoothTestSupport.h"
#include "bluetooth/BluetoothInterface.h"

using zbtest::BluetoothTest;
using zbtest::RecordingObserver;

using VekBluetoothManagerTest = BluetoothTest;

TEST_F(VekBluetoothManagerTest, EveryEventReachesTheObserversInRegistrationOrder) {
    RecordingObserver a(log, "a"), b(log, "b");
    hub()->registBTObserver(&b);
    hub()->registBTObserver(&a);
    hub()->registBTObserver(&b);  // already there
    hub()->registBTObserver(nullptr);
    hub()->discoverAvailableServer("n", "1");
    hub()->error();
    hub()->unregistBTObserver(&b);
    hub()->unregistBTObserver(&b);  // no longer registered
    hub()->unregistBTObserver(nullptr);
    hub()->failToConnectToServer("2");
    hub()->unregistBTObserver(&a);
    hub()->failToConnectToServer("3");  // nobody listens
    EXPECT_EQ(log, (std::vector<std::string>{"b: found n 1", "a: found n 1", "b: error", "a: error",
                                             "a: failed 2"}));
}

TEST_F(VekBluetoothManagerTest, ObserversChangedDuringAHandOut) {
    // a registers c when it gets the message (as the game start does), and
    // b leaves when it gets it: c still hears this message, and nobody after
    // b is skipped because b left.
    RecordingObserver a(log, "a"), b(log, "b"), c(log, "c"), d(log, "d");
    a.onMessage = [&] { hub()->registBTObserver(&c); };
    b.onMessage = [&] { hub()->unregistBTObserver(&b); };
    c.onMessage = [&] { hub()->unregistBTObserver(&a); };
    for (RecordingObserver* o : {&a, &b, &d}) hub()->registBTObserver(o);
    hub()->recievedMessage("n", "1", "start");
    hub()->recievedMessage("n", "1", "again");
    for (RecordingObserver* o : {&c, &d}) hub()->unregistBTObserver(o);
    EXPECT_EQ(log, (std::vector<std::string>{"a: message n 1 start", "b: message n 1 start",
                                             "d: message n 1 start", "c: message n 1 start",
                                             "d: message n 1 again", "c: message n 1 again"}));
}

TEST_F(VekBluetoothManagerTest, TheRoomListBlocksGuestsWhileAGuestIsIn) {
    hub()->addClient("Host", "H", kTagTypeServer, "1.2");
    EXPECT_TRUE(java.takeCalls().empty());
    hub()->addClient("Guest", "G", kTagTypeClient, "1.0");
    EXPECT_EQ(java.takeCalls(), std::vector<std::string>{"block ()V"});
    hub()->addClient("Other name", "G", kTagTypeClient, "1.0");  // same address: refused
    EXPECT_TRUE(java.takeCalls().empty());
    ASSERT_EQ(hub()->getClientArray().size(), 2u);
    const BTClientInfo* guest = hub()->getClientArray().at(1);
    EXPECT_EQ(guest->getClientName()->getString(), "Guest");
    EXPECT_EQ(guest->getClientVersion()->getString(), "1.0");
    EXPECT_EQ(guest->getType(), kTagTypeClient);

    hub()->removeClient("", "nobody");
    EXPECT_TRUE(java.takeCalls().empty());
    hub()->removeClient("", "G");
    EXPECT_EQ(java.takeCalls(), std::vector<std::string>{"unblock ()V"});
    hub()->removeClient("", "H");
    EXPECT_EQ(java.takeCalls(), std::vector<std::string>{"unblock ()V"});
    EXPECT_TRUE(hub()->getClientArray().empty());
}

// With no lobby listening (during a game, on the title), a guest that leaves
// is still taken out of the host's room and the host admits guests again; a
// guest's own list, the copy of its host's, is the lobby's business.
TEST_F(VekBluetoothManagerTest, AGuestThatLeavesLeavesTheRoomWithNoLobbyListening) {
    java.javaState = 1;  // hosting
    hub()->addClient("Host", "H", kTagTypeServer, "1.2");
    hub()->addClient("Guest", "G", kTagTypeClient, "1.0");
    java.takeCalls();
    hub()->disconnected("Guest", "G");
    EXPECT_EQ(java.takeCalls(), (std::vector<std::string>{"getBTState ()I", "unblock ()V"}));
    ASSERT_EQ(hub()->getClientArray().size(), 1u);
    hub()->addClient("Next", "N", kTagTypeClient, "1.0");  // another guest can join
    EXPECT_EQ(hub()->getClientArray().size(), 2u);

    java.javaState = 2;  // a guest: its list stays as the host sent it
    hub()->disconnected("Host", "H");
    EXPECT_EQ(hub()->getClientArray().size(), 2u);
}

TEST_F(VekBluetoothManagerTest, LanguageCodesChooseTheTexts) {
    EXPECT_STREQ(VekBluetoothManager::getHostText(), "Host");  // before any choice
    const std::pair<const char*, const char*> cases[] = {
        {"ko", "방 만들기"}, {"ko_KR", "방 만들기"}, {"ru", "Владелец"},
        {"de", "Host"},      {"KO", "Host"},         {"", "Host"}};
    for (auto [code, host] : cases) {
        VekBluetoothManager::setLanguage(code);
        EXPECT_STREQ(VekBluetoothManager::getHostText(), host) << code;
    }
    VekBluetoothManager::setLanguage("ru");
    EXPECT_STREQ(VekBluetoothManager::getStartText(), "H\u0430\u0447\u0430\u0442\u044c");
    const std::string russianHelp = VekBluetoothManager::getHelpText();
    VekBluetoothManager::setLanguage("en");
    EXPECT_EQ(russianHelp, VekBluetoothManager::getHelpText());
    const std::string banish = VekBluetoothManager::getBanishText();
    EXPECT_EQ(banish.substr(banish.size() - 2), "- ");
}

TEST(BTClientInfoTest, SettersRetainTheNewTextAndReleaseTheOld) {
    BTClientInfo* info = BTClientInfo::create();
    EXPECT_EQ(info->getClientVersion()->getString(), "1.0");
    EXPECT_EQ(info->getClientName()->getString(), "");
    engine::RefString* name = engine::RefString::create("Tablet");
    const unsigned before = name->getReferenceCount();
    info->setClientName(name);
    info->setClientName(name);  // the same again: no second reference
    EXPECT_EQ(name->getReferenceCount(), before + 1);
    info->setClientName(engine::RefString::create("Phone"));
    EXPECT_EQ(name->getReferenceCount(), before);
    info->setClientName(nullptr);
    EXPECT_EQ(info->getClientName()->getString(), "Phone");
    engine::AutoreleasePool::getInstance().drain();
}
