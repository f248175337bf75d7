// The radio's cryptography, all of it libsodium's: a device's signing key
// (Ed25519), the handshake of a link (an X25519 key exchange, crypto_kx, of
// fresh keys for every link, each side signing the exchange with its
// device key), the six-digit code both players compare when two devices
// pair, and the sealing of every frame after the handshake (ChaCha20-
// Poly1305 with the frame's number as its nonce, so that a frame replayed,
// dropped, reordered or altered does not open).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

namespace radio {

// Whether libsodium could be started; nothing here works without it.
bool startCrypto();

// A device's long-lived identity: its public signing key names it to its
// peers (that is what pairing remembers), the secret one signs for it.
struct DeviceKey {
    static constexpr size_t kPublicBytes = 32;
    static constexpr size_t kSecretBytes = 64;
    static constexpr size_t kSignatureBytes = 64;

    std::string publicKey;  // kPublicBytes
    std::string secretKey;  // kSecretBytes

    // A new key pair from the system's entropy.
    static DeviceKey generate();
    // Both halves of the right sizes, and the public half that of the secret.
    bool isValid() const;
    std::string sign(const std::string& message) const;
};

bool verifySignature(const std::string& publicKey, const std::string& message,
                     const std::string& signature);

// Lower-case hexadecimal, and back (false for anything else).
std::string toHex(const std::string& bytes);
bool fromHex(const std::string& hex, std::string& bytes);

// One side of a link's key exchange. The guest is the exchange's client,
// the host its server.
class KeyExchange {
  public:
    static constexpr size_t kPublicBytes = 32;

    explicit KeyExchange(bool client);
    ~KeyExchange();
    KeyExchange(const KeyExchange&) = delete;
    KeyExchange& operator=(const KeyExchange&) = delete;

    const std::string& publicKey() const { return publicKey_; }
    // The keys for each direction from the peer's public key; false when it
    // is no key or the exchange is unsafe.
    bool finish(const std::string& peerPublicKey, std::string& receiveKey, std::string& sendKey);

  private:
    bool client_;
    std::string publicKey_;
    unsigned char secretKey_[32];
};

// A hash of everything both sides said in a handshake, which each signs
// and from which the pairing code comes.
std::string handshakeHash(const std::string& transcript);
// The six decimal digits both screens show for a handshake.
std::string pairingCode(const std::string& handshakeHash);

// Frames of one direction of a link: sealed by the sender, opened by the
// receiver, each under the next number of that direction.
class FrameSeal {
  public:
    static constexpr size_t kOverheadBytes = 16;

    FrameSeal() = default;
    explicit FrameSeal(std::string key) : key_(std::move(key)) {}
    FrameSeal(FrameSeal&&) = default;
    FrameSeal& operator=(FrameSeal&&) = default;
    ~FrameSeal();

    std::string seal(const std::string& plain);
    // Seals into out, which has room for plain's size and kOverheadBytes.
    void sealTo(const std::string& plain, char* out);
    // False, and the count unchanged, when the frame does not open as the
    // next one of this direction.
    bool open(const std::string& sealed, std::string& plain);
    uint64_t count() const { return count_; }

  private:
    std::string key_;
    uint64_t count_ = 0;
};

}  // namespace radio
