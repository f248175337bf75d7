// One host found while searching: its device name, shown in the host list,
// and its address, the key of the record.
#pragma once

#include "engine/Ref.h"
#include "engine/RefString.h"

class BTServerInfo : public engine::Ref {
  public:
    // A record with an empty name and address, auto-released.
    static BTServerInfo* create();
    ~BTServerInfo() override;

    // The getters never return null. Each setter retains the new text and
    // releases the old one; a null text is ignored.
    virtual engine::RefString* getServerName() const { return serverName; }
    virtual void setServerName(engine::RefString* name);
    virtual engine::RefString* getServerAddress() const { return serverAddress; }
    virtual void setServerAddress(engine::RefString* address);

  protected:
    BTServerInfo();

    engine::RefString* serverName;
    engine::RefString* serverAddress;
};
