// The desktop radio's keys, kept in the state folder ("paired-devices.json",
// the player's own: 0600 in a 0700 folder): this device's signing key, made
// on first use, and the devices it has paired with, by public key, with
// the name each had then. A damaged file is set aside and a new key made.
// A run that keeps nothing (the built-in player) keeps them in memory.
#pragma once

#include <map>
#include <string>

#include "RadioKeyring.h"
#include "StateFile.h"

class DesktopKeyring final : public radio::RadioKeyring {
  public:
    static constexpr const char* kFileName = "paired-devices.json";

    // Reads the file (unless inMemory) or starts afresh.
    explicit DesktopKeyring(bool inMemory);

    const radio::DeviceKey& getDeviceKey() const override { return key_; }
    bool isPaired(const std::string& publicKey) const override;
    void remember(const std::string& publicKey, const std::string& name) override;
    bool isPairedName(const std::string& name) const override;

  private:
    bool load();
    void save() const;

    StateFile file_{kFileName};
    bool inMemory_;
    radio::DeviceKey key_;
    std::map<std::string, std::string> paired_;  // public key (raw bytes) to name
};
