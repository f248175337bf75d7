#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bluetooth/BTServerList.h"
#include "support/EngineTest.h"

namespace {

// The records are auto-released: the fixture drains them.
using BTServerListTest = zbtest::EngineTest;

std::vector<std::string> listed(const BTServerList& list) {
    std::vector<std::string> out;
    for (const BTServerInfo* host : list.getServers())
        out.push_back(host->getServerName()->getString() + " " +
                      host->getServerAddress()->getString());
    return out;
}

// One step: a find (name and address) or a loss (name null), whether it
// changes the list, and the list after it.
struct Step {
    const char* name;
    const char* address;
    bool changes;
    std::vector<std::string> after;
};

TEST_F(BTServerListTest, HostsAreListedOncePerAddressInTheOrderFound) {
    const Step steps[] = {
        {"Ann", "A", true, {"Ann A"}},
        {"Bob", "B", true, {"Ann A", "Bob B"}},
        {"Ann again", "A", false, {"Ann A", "Bob B"}},    // the first name stays
        {"Bob", "C", true, {"Ann A", "Bob B", "Bob C"}},  // same name, another host
        {nullptr, "nobody", false, {"Ann A", "Bob B", "Bob C"}},
        {nullptr, "B", true, {"Ann A", "Bob C"}},
        {"Bob", "B", true, {"Ann A", "Bob C", "Bob B"}},  // found again: at the end
        {"", "", true, {"Ann A", "Bob C", "Bob B", " "}},
    };
    BTServerList list;
    for (const Step& s : steps) {
        const bool changed = s.name ? list.add(s.name, s.address) : list.remove(s.address);
        EXPECT_EQ(changed, s.changes) << (s.name ? s.name : "lost") << " " << s.address;
        EXPECT_EQ(listed(list), s.after) << (s.name ? s.name : "lost") << " " << s.address;
    }
    list.clear();
    EXPECT_TRUE(listed(list).empty());
    EXPECT_TRUE(list.add("Ann", "A"));  // what was cleared is new again
}

TEST_F(BTServerListTest, AFullListMakesRoomByTheHostSeenLongestAgo) {
    BTServerList list;
    const auto address = [](size_t i) { return "host-" + std::to_string(i); };
    for (size_t i = 0; i < BTServerList::kMostServers; ++i) list.add("Host", address(i));
    list.add("Host", address(0));  // seen again: host 1 is now the oldest
    EXPECT_TRUE(list.add("Host", address(100)));
    ASSERT_EQ(list.getServers().size(), BTServerList::kMostServers);
    EXPECT_EQ(list.getServers().at(0)->getServerAddress()->getString(), address(0));
    EXPECT_EQ(list.getServers().at(1)->getServerAddress()->getString(), address(2));
    list.remove(address(5));  // a lost host leaves a free place
    EXPECT_TRUE(list.add("Host", address(101)));
    EXPECT_EQ(list.getServers().at(1)->getServerAddress()->getString(), address(2));
    EXPECT_EQ(list.getServers().size(), BTServerList::kMostServers);
}

}  // namespace
