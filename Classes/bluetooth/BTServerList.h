// The hosts found while searching, in the order they were first reported,
// one record per address. The list holds at most kMostServers: a room found
// beyond them pushes out the one seen longest ago.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

#include "bluetooth/BTServerInfo.h"
#include "engine/RefVector.h"

class BTServerList {
  public:
    static constexpr size_t kMostServers = 32;

    // Adds a found host unless its address is listed already (then the name
    // first reported stays, and it counts as seen now). Returns whether the
    // list changed.
    bool add(const std::string& name, const std::string& address);
    // Removes the host with that address; false when there is none.
    bool remove(const std::string& address);
    void clear();
    const engine::RefVector<BTServerInfo>& getServers() const { return servers; }

  private:
    engine::RefVector<BTServerInfo> servers;
    // When each listed address was last found, by the count of finds.
    std::map<std::string, uint64_t> lastSeen;
    uint64_t finds = 0;
};
