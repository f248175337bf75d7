// The desktop implementation of the Java activity's Bluetooth side: answers
// every Bluetooth static method of the activity class on the Java method
// registry with a DesktopRadio, and reports the radio's events through the
// native entry points, as the phone's Java side does.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "ActivityMethods.h"
#include "DesktopRadio.h"
#include "RadioListener.h"
#include "RadioSettings.h"
#include "engine/JavaBridge.h"

namespace radio {

class DesktopBluetoothActivity final : private RadioListener {
  public:
    // Registers the methods on registry, which must outlive this object.
    DesktopBluetoothActivity(engine::JavaMethodRegistry& registry, const RadioSettings& settings);
    // Unregisters them and closes the radio.
    ~DesktopBluetoothActivity();
    DesktopBluetoothActivity(const DesktopBluetoothActivity&) = delete;
    DesktopBluetoothActivity& operator=(const DesktopBluetoothActivity&) = delete;

    // Call once per frame on the main thread with the frame's seconds; the
    // radio's events reach the native entry points from in here.
    void poll(double dt) { radio_.poll(dt); }
    DesktopRadio& getRadio() { return radio_; }

  private:
    void discoverAvailableServer(const std::string& name, const std::string& address) override;
    void discoverUnAvailableServer(const std::string& address) override;
    void connectedToServer(const std::string& name, const std::string& address) override;
    void failToConnectToServer(const std::string& address) override;
    void connectedFromClient(const std::string& name, const std::string& address) override;
    void disconnected(const std::string& name, const std::string& address) override;
    void recievedMessage(const std::string& name, const std::string& address,
                         const std::string& message) override;

    DesktopRadio radio_;
    ActivityMethods methods_;  // after the radio they call
};

}  // namespace radio
