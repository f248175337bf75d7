// The guest device's seat at the host's server: a receiver that no local
// player observes and that sends every server message it gets over
// Bluetooth to the guest.
#pragma once

#include <string>

#include "engine/Ref.h"
#include "game/ZBMemoryServerReceiver.h"

class ZBMemoryServerReceiverAdapter : public engine::Ref, public ZBMemoryServerReceiver {
  public:
    // A new adapter, auto-released.
    static ZBMemoryServerReceiverAdapter* create();
    ~ZBMemoryServerReceiverAdapter() override = default;

    // Sends the text unchanged to every connected device.
    void receiveFromServer(std::string message) override;

  protected:
    ZBMemoryServerReceiverAdapter() = default;
};
