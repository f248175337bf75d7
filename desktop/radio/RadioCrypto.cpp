#include "RadioCrypto.h"

#include <sodium.h>

namespace radio {

namespace {
static_assert(DeviceKey::kPublicBytes == crypto_sign_PUBLICKEYBYTES, "signing key size");
static_assert(DeviceKey::kSecretBytes == crypto_sign_SECRETKEYBYTES, "signing key size");
static_assert(DeviceKey::kSignatureBytes == crypto_sign_BYTES, "signature size");
static_assert(KeyExchange::kPublicBytes == crypto_kx_PUBLICKEYBYTES, "exchange key size");
static_assert(FrameSeal::kOverheadBytes == crypto_aead_chacha20poly1305_ietf_ABYTES, "tag size");

const unsigned char* bytes(const std::string& s) {
    return reinterpret_cast<const unsigned char*>(s.data());
}
unsigned char* bytes(std::string& s) {
    return reinterpret_cast<unsigned char*>(&s[0]);
}
}  // namespace

bool startCrypto() {
    static const bool started = sodium_init() >= 0;
    return started;
}

DeviceKey DeviceKey::generate() {
    startCrypto();
    DeviceKey key;
    key.publicKey.assign(kPublicBytes, '\0');
    key.secretKey.assign(kSecretBytes, '\0');
    crypto_sign_keypair(bytes(key.publicKey), bytes(key.secretKey));
    return key;
}

bool DeviceKey::isValid() const {
    if (publicKey.size() != kPublicBytes || secretKey.size() != kSecretBytes) return false;
    std::string derived(kPublicBytes, '\0');
    return crypto_sign_ed25519_sk_to_pk(bytes(derived), bytes(secretKey)) == 0 &&
           sodium_memcmp(derived.data(), publicKey.data(), kPublicBytes) == 0;
}

std::string DeviceKey::sign(const std::string& message) const {
    std::string signature(kSignatureBytes, '\0');
    crypto_sign_detached(bytes(signature), nullptr, bytes(message), message.size(),
                         bytes(secretKey));
    return signature;
}

bool verifySignature(const std::string& publicKey, const std::string& message,
                     const std::string& signature) {
    return publicKey.size() == DeviceKey::kPublicBytes &&
           signature.size() == DeviceKey::kSignatureBytes &&
           crypto_sign_verify_detached(bytes(signature), bytes(message), message.size(),
                                       bytes(publicKey)) == 0;
}

std::string toHex(const std::string& data) {
    std::string hex(data.size() * 2 + 1, '\0');
    sodium_bin2hex(&hex[0], hex.size(), bytes(data), data.size());
    hex.pop_back();
    return hex;
}

bool fromHex(const std::string& hex, std::string& data) {
    if (hex.size() % 2 != 0) return false;
    for (char c : hex)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    data.assign(hex.size() / 2, '\0');
    size_t length = 0;
    return sodium_hex2bin(bytes(data), data.size(), hex.c_str(), hex.size(), nullptr, &length,
                          nullptr) == 0 &&
           length == data.size();
}

KeyExchange::KeyExchange(bool client) : client_(client), publicKey_(kPublicBytes, '\0') {
    startCrypto();
    crypto_kx_keypair(bytes(publicKey_), secretKey_);
}

KeyExchange::~KeyExchange() {
    sodium_memzero(secretKey_, sizeof(secretKey_));
}

bool KeyExchange::finish(const std::string& peerPublicKey, std::string& receiveKey,
                         std::string& sendKey) {
    if (peerPublicKey.size() != kPublicBytes) return false;
    receiveKey.assign(crypto_kx_SESSIONKEYBYTES, '\0');
    sendKey.assign(crypto_kx_SESSIONKEYBYTES, '\0');
    const int result =
        client_
            ? crypto_kx_client_session_keys(bytes(receiveKey), bytes(sendKey), bytes(publicKey_),
                                            secretKey_, bytes(peerPublicKey))
            : crypto_kx_server_session_keys(bytes(receiveKey), bytes(sendKey), bytes(publicKey_),
                                            secretKey_, bytes(peerPublicKey));
    return result == 0;
}

std::string handshakeHash(const std::string& transcript) {
    std::string hash(crypto_generichash_BYTES, '\0');
    crypto_generichash(bytes(hash), hash.size(), bytes(transcript), transcript.size(), nullptr, 0);
    return hash;
}

std::string pairingCode(const std::string& handshakeHash) {
    // A hash of its own, so the code tells nothing of the signed one.
    static const std::string kLabel = "zanbeck pairing code";
    std::string code(8, '\0');
    crypto_generichash(bytes(code), code.size(), bytes(handshakeHash), handshakeHash.size(),
                       bytes(kLabel), kLabel.size());
    uint64_t value = 0;
    for (unsigned char c : code) value = value << 8 | c;
    std::string digits = std::to_string(value % 1000000);
    return std::string(6 - digits.size(), '0') + digits;
}

namespace {
// The nonce of a direction's frame number: the number, little-endian.
void makeNonce(uint64_t count,
               unsigned char (&nonce)[crypto_aead_chacha20poly1305_ietf_NPUBBYTES]) {
    sodium_memzero(nonce, sizeof(nonce));
    for (size_t i = 0; i < 8; ++i) nonce[i] = static_cast<unsigned char>(count >> (8 * i));
}
}  // namespace

FrameSeal::~FrameSeal() {
    if (!key_.empty()) sodium_memzero(&key_[0], key_.size());
}

std::string FrameSeal::seal(const std::string& plain) {
    std::string sealed(plain.size() + kOverheadBytes, '\0');
    sealTo(plain, &sealed[0]);
    return sealed;
}

void FrameSeal::sealTo(const std::string& plain, char* out) {
    unsigned char nonce[crypto_aead_chacha20poly1305_ietf_NPUBBYTES];
    makeNonce(count_++, nonce);
    unsigned long long length = 0;
    crypto_aead_chacha20poly1305_ietf_encrypt(reinterpret_cast<unsigned char*>(out), &length,
                                              bytes(plain), plain.size(), nullptr, 0, nullptr,
                                              nonce, bytes(key_));
}

bool FrameSeal::open(const std::string& sealed, std::string& plain) {
    if (sealed.size() < kOverheadBytes || key_.empty()) return false;
    unsigned char nonce[crypto_aead_chacha20poly1305_ietf_NPUBBYTES];
    makeNonce(count_, nonce);
    plain.assign(sealed.size() - kOverheadBytes, '\0');
    unsigned long long length = 0;
    if (crypto_aead_chacha20poly1305_ietf_decrypt(plain.empty() ? nullptr : bytes(plain), &length,
                                                  nullptr, bytes(sealed), sealed.size(), nullptr, 0,
                                                  nonce, bytes(key_)) != 0)
        return false;
    plain.resize(length);
    ++count_;
    return true;
}

}  // namespace radio
