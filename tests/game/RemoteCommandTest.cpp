#include <gtest/gtest.h>

#include "game/ZBRemoteCommand.h"
#include "support/TextHash.h"

using zbtest::masked;

TEST(RemoteCommandTest, EveryBuilderWritesItsCompactText) {
    const std::pair<std::string, std::string> cases[] = {
        {ZBRemoteCommand::createCommandAddUser("CPU"),
         R"({"command":"a_u","device_time":T,"params":{"user_id":"CPU"}})"},
        {ZBRemoteCommand::createCommandAddUser("a\"b\\c"),
         R"({"command":"a_u","device_time":T,"params":{"user_id":"a\"b\\c"}})"},
        {ZBRemoteCommand::createCommandStartFirstChoose(),
         R"({"command":"s_f_c","device_time":T})"},
        {ZBRemoteCommand::createCommandResultFirstChoose(1, 0),
         R"({"command":"r_f_c","device_time":T,"params":{"user_index":1,"selected":0}})"},
        {ZBRemoteCommand::createCommandRequestCard(0),
         R"({"command":"r_c","device_time":T,"params":{"user_index":0}})"},
        {ZBRemoteCommand::createCommandBetting(1, kBettingBet, 7),
         R"({"command":"bet","device_time":T,"params":{"user_index":1,"action":1,"coin":7}})"},
        {ZBRemoteCommand::createCommandBetting(0, kBettingFold, 0),
         R"({"command":"bet","device_time":T,"params":{"user_index":0,"action":0,"coin":0}})"},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(masked(text), expected);
}
