// One member of the current Bluetooth room: its device name, its address
// (the key of the record), the app version it is recorded with and its kind.
#pragma once

#include "engine/Ref.h"
#include "engine/RefString.h"

// The kind of a room member.
enum kTagType : int {
    kTagTypeServer = 0,  // the host
    kTagTypeClient = 1,  // a guest
};

class BTClientInfo : public engine::Ref {
  public:
    // A record with an empty name and address, version "1.0" and type host,
    // auto-released.
    static BTClientInfo* create();
    ~BTClientInfo() override;

    // The getters never return null. Each setter retains the new text and
    // releases the old one; a null text is ignored.
    virtual engine::RefString* getClientName() const { return clientName; }
    virtual void setClientName(engine::RefString* name);
    virtual engine::RefString* getClientAddress() const { return clientAddress; }
    virtual void setClientAddress(engine::RefString* address);
    virtual engine::RefString* getClientVersion() const { return clientVersion; }
    virtual void setClientVersion(engine::RefString* version);
    virtual kTagType getType() const { return type; }
    virtual void setType(kTagType type) { this->type = type; }

  protected:
    BTClientInfo();

    engine::RefString* clientName;
    engine::RefString* clientAddress;
    engine::RefString* clientVersion;
    kTagType type = kTagTypeServer;
};
