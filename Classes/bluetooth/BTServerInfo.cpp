/*
 * Keeps the two texts of a found host as retained strings: filled at construction, swapped through
 * bttext by the setters and released once in the destructor, so neither is ever null.
 */
#include "bluetooth/BTServerInfo.h"

#include "bluetooth/BTRetainedText.h"

BTServerInfo* BTServerInfo::create() {
    auto* info = new BTServerInfo();
    info->autorelease();
    return info;
}

BTServerInfo::BTServerInfo()
    : serverName(bttext::retained("")), serverAddress(bttext::retained("")) {}

BTServerInfo::~BTServerInfo() {
    serverName->release();
    serverAddress->release();
}

void BTServerInfo::setServerName(engine::RefString* name) {
    bttext::replace(serverName, name);
}
void BTServerInfo::setServerAddress(engine::RefString* address) {
    bttext::replace(serverAddress, address);
}
