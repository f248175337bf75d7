/*
 * Holds a room member's three texts as retained references: the constructor takes one on each, the
 * setters swap it through bttext::replace, and the destructor gives it back.
 */
#include "bluetooth/BTClientInfo.h"

#include "bluetooth/BTRetainedText.h"

BTClientInfo* BTClientInfo::create() {
    auto* info = new BTClientInfo();
    info->autorelease();
    return info;
}

// The fields start with texts, not null, so the destructor can release them unchecked.
BTClientInfo::BTClientInfo()
    : clientName(bttext::retained("")),
      clientAddress(bttext::retained("")),
      clientVersion(bttext::retained("1.0")) {}

BTClientInfo::~BTClientInfo() {
    clientName->release();
    clientAddress->release();
    clientVersion->release();
}

void BTClientInfo::setClientName(engine::RefString* name) {
    bttext::replace(clientName, name);
}
void BTClientInfo::setClientAddress(engine::RefString* address) {
    bttext::replace(clientAddress, address);
}
void BTClientInfo::setClientVersion(engine::RefString* version) {
    bttext::replace(clientVersion, version);
}
