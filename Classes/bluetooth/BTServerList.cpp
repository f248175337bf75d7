#include "bluetooth/BTServerList.h"

#include "engine/RefString.h"

bool BTServerList::add(const std::string& name, const std::string& address) {
    const uint64_t now = ++finds;
    for (const BTServerInfo* known : servers) {
        if (known->getServerAddress()->getString() != address) continue;
        lastSeen[address] = now;
        return false;
    }
    if (servers.size() >= kMostServers) {
        size_t oldest = 0;
        for (size_t i = 1; i < servers.size(); ++i) {
            if (lastSeen[servers.at(i)->getServerAddress()->getString()] <
                lastSeen[servers.at(oldest)->getServerAddress()->getString()])
                oldest = i;
        }
        lastSeen.erase(servers.at(oldest)->getServerAddress()->getString());
        servers.erase(oldest);
    }
    BTServerInfo* info = BTServerInfo::create();
    info->setServerAddress(engine::RefString::create(address));
    info->setServerName(engine::RefString::create(name));
    servers.pushBack(info);
    lastSeen[address] = now;
    return true;
}

bool BTServerList::remove(const std::string& address) {
    for (size_t i = 0; i < servers.size(); ++i) {
        if (servers.at(i)->getServerAddress()->getString() != address) continue;
        servers.erase(i);
        lastSeen.erase(address);
        return true;
    }
    return false;
}

void BTServerList::clear() {
    servers.clear();
    lastSeen.clear();
}
