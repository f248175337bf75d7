// Where a radio keeps its device key and the devices it has paired with.
// The desktop program keeps them in its state folder; a radio given none
// keeps a fresh key and its pairings in memory for its life.
#pragma once

#include <map>
#include <string>

#include "RadioCrypto.h"

namespace radio {

class RadioKeyring {
  public:
    virtual ~RadioKeyring() = default;
    // This device's key; the same for as long as the keyring is kept.
    virtual const DeviceKey& getDeviceKey() const = 0;
    // Whether the device with that public key has paired with this one.
    virtual bool isPaired(const std::string& publicKey) const = 0;
    // Remembers a device both players confirmed, under its name then.
    virtual void remember(const std::string& publicKey, const std::string& name) = 0;
    // Whether a paired device was remembered under that name.
    virtual bool isPairedName(const std::string& name) const = 0;
};

class MemoryKeyring final : public RadioKeyring {
  public:
    MemoryKeyring() : key_(DeviceKey::generate()) {}
    const DeviceKey& getDeviceKey() const override { return key_; }
    bool isPaired(const std::string& publicKey) const override {
        return paired_.count(publicKey) > 0;
    }
    void remember(const std::string& publicKey, const std::string& name) override {
        paired_[publicKey] = name;
    }
    bool isPairedName(const std::string& name) const override {
        for (const auto& [key, pairedName] : paired_)
            if (pairedName == name) return true;
        return false;
    }

  private:
    DeviceKey key_;
    std::map<std::string, std::string> paired_;  // public key to name
};

// Asks the player to confirm a pairing, as a phone shows Bluetooth's
// numeric comparison. Every call comes from DesktopRadio::poll.
class PairingAgent {
  public:
    // How an attempt ended.
    enum class Outcome { kPaired, kRefusedHere, kRefusedThere, kTimedOut, kLost };

    // A device this one has not paired with: show the code and the name,
    // then answer with DesktopRadio::answerPairing(request, yes).
    virtual void askToPair(unsigned request, const std::string& name, const std::string& code) = 0;
    // The attempt asked about is over, answered or not.
    virtual void pairingEnded(unsigned request, Outcome outcome) = 0;

  protected:
    ~PairingAgent() = default;  // never deleted through this interface
};

}  // namespace radio
