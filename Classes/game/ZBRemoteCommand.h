// Builders of the command texts players send to the server.
#pragma once

#include <cstdint>
#include <string>

#include "ZBGameTypes.h"

class ZBRemoteCommand {
  public:
    ZBRemoteCommand() = delete;

    // The "command" names, indexed by position.
    enum Index {
        kAddUser = 0,
        kStartFirstChoose = 1,
        kResultFirstChoose = 2,
        kRequestCard = 3,
        kBetting = 4,
    };
    static constexpr int kCommandCount = 5;
    static const char* const COMMAND[kCommandCount];

    static std::string createCommandAddUser(const std::string& userName);
    static std::string createCommandStartFirstChoose();
    static std::string createCommandResultFirstChoose(int32_t userIndex, int32_t selected);
    static std::string createCommandRequestCard(int32_t userIndex);
    static std::string createCommandBetting(int32_t userIndex, ZBBettingType type, int32_t coin);
};
