// Names in the lobby are the other devices' to choose: they are shown only
// as far as they are printable, within their rows, and a blank one as the
// placeholder; the host list holds a bounded number of hosts.
#include <string>

#include "LobbyTestSupport.h"
#include "engine/TableViewCell.h"
#include "lobby/BTLobbyText.h"

namespace {

using zbtest::kPeer;
namespace at = zbtest::at;

using LobbyNamesTest = zbtest::LobbyTest;

constexpr float kHostRowNameWidth = 560;
constexpr float kRoomRowNameWidth = 720;

struct NameCase {
    const char* what;
    std::string name, shown;
};
// "No name" is the English placeholder.
const NameCase kNames[] = {
    {"a plain name", "Tablet", "Tablet"},
    {"Korean and Cyrillic", "\xEB\x82\xB4 \xD0\x81\xD0\xB6", "\xEB\x82\xB4 \xD0\x81\xD0\xB6"},
    {"a right-to-left override", "\u202Emv", "mv"},
    {"zero-width spaces only", "\u200B\u200B\u200B", "No name"},
    {"nothing", "", "No name"},
    {"spaces and fillers only", " \u3164\u00A0 ", "No name"},
    {"a joiner inside", "Tab\u2060let", "Tablet"},
    {"control characters", "Ta\x01\x1B[2Jb\x7F", "Ta[2Jb"},
    {"248 wide letters", std::string(248, 'W'), std::string(15, 'W') + "\u2026"},
    {"marks stacked on a letter", "Z\u0301\u0302\u0303\u0304\u0305", "Z\u0301\u0302"},
};

TEST_F(LobbyNamesTest, HostNamesAreShownPrintableWithinTheirRow) {
    ASSERT_NE(openLobby({}), nullptr);
    pressAt(at::kGuest);
    int n = 0;
    for (const NameCase& c : kNames) {
        hub()->discoverAvailableServer(c.name, "AA:00:00:00:00:" + std::to_string(10 + n++));
    }
    engine::TableView* table = lobby()->getServerList()->getTableView();
    ASSERT_EQ(table->getNumberOfCells(), std::size(kNames));
    for (size_t i = 0; i < std::size(kNames); ++i) {
        SCOPED_TRACE(kNames[i].what);
        // Each row as the list makes it, on screen or not.
        engine::TableViewCell* row = lobby()->getServerList()->tableCellAtIndex(table, i);
        ASSERT_NE(row, nullptr);
        auto* name =
            dynamic_cast<engine::Label*>(row->getChildByTag(BTServerListLayer::kTagRowName));
        ASSERT_NE(name, nullptr);
        EXPECT_EQ(name->getString(), kNames[i].shown);
        EXPECT_LE(name->getContentSize().width * name->getScaleX(), kHostRowNameWidth);
    }
}

TEST_F(LobbyNamesTest, RoomNamesAreShownPrintableWithinTheirRowAndWhenTheyLeave) {
    for (const NameCase& c : kNames) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        ASSERT_NE(openLobby({}), nullptr);
        pressAt(at::kHost);
        hub()->connectedFromClient(c.name, kPeer);
        engine::TableView* table = lobby()->getClientList()->getTableView();
        ASSERT_EQ(table->getNumberOfCells(), 2u);
        engine::TableViewCell* row = table->cellAtIndex(1);
        ASSERT_NE(row, nullptr);
        auto* name = dynamic_cast<engine::Label*>(row->getChildByTag(1));
        ASSERT_NE(name, nullptr);
        EXPECT_EQ(name->getString(), c.shown);
        EXPECT_LE(name->getContentSize().width * name->getScaleX(), kRoomRowNameWidth);
        hub()->disconnected(c.name, kPeer);
        EXPECT_EQ(lobby()->getNoticeLabel()->getString(), BTLobbyText::guestLeft(c.shown));
    }
}

// However many rooms announce themselves, the list keeps 32: the host seen
// longest ago makes room for a new one.
TEST_F(LobbyNamesTest, TheHostListKeepsTheHostsSeenLast) {
    ASSERT_NE(openLobby({}), nullptr);
    pressAt(at::kGuest);
    const auto address = [](int i) { return "AA:BB:CC:00:" + std::to_string(1000 + i); };
    const auto listed = [this] {
        std::vector<std::string> addresses;
        for (const BTServerInfo* host : lobby()->getServerList()->getServerArray())
            addresses.push_back(host->getServerAddress()->getString());
        return addresses;
    };
    for (int i = 0; i < 32; ++i) hub()->discoverAvailableServer("Host", address(i));
    hub()->discoverAvailableServer("Host", address(0));  // seen again: host 1 is the oldest now
    hub()->discoverAvailableServer("Host", address(32));
    std::vector<std::string> expected;
    for (int i : {0, 2}) expected.push_back(address(i));
    const std::vector<std::string> now = listed();
    ASSERT_EQ(now.size(), 32u);
    EXPECT_EQ(std::vector<std::string>(now.begin(), now.begin() + 2), expected);
    EXPECT_EQ(now.back(), address(32));

    for (int i = 33; i < 2000; ++i) hub()->discoverAvailableServer("Fake", address(i));
    expected.clear();
    for (int i = 2000 - 32; i < 2000; ++i) expected.push_back(address(i));
    EXPECT_EQ(listed(), expected);
    EXPECT_EQ(lobby()->getServerList()->getTableView()->getNumberOfCells(), 32u);
}

}  // namespace
