#include "DesktopKeyring.h"

#include <cstdio>

#include "game/ZBJson.h"

namespace {
// The file's members; keys are lower-case hexadecimal.
constexpr const char* kPublic = "public_key";
constexpr const char* kSecret = "secret_key";
constexpr const char* kPaired = "paired";
constexpr const char* kKey = "key";
constexpr const char* kName = "name";
// Pairings kept at most; past it new ones are not remembered (a player
// pairs with a handful of devices).
constexpr size_t kMaxPaired = 256;

bool readKey(const rapidjson::Value& value, const char* member, size_t size, std::string& key) {
    std::string hex;
    return zbjson::readString(value, member, hex) && radio::fromHex(hex, key) && key.size() == size;
}
}  // namespace

DesktopKeyring::DesktopKeyring(bool inMemory) : inMemory_(inMemory) {
    radio::startCrypto();
    if (!inMemory_ && load()) return;
    key_ = radio::DeviceKey::generate();
    paired_.clear();
    save();
}

bool DesktopKeyring::load() {
    rapidjson::Document document;
    radio::DeviceKey key;
    std::map<std::string, std::string> paired;
    const bool read = file_.load(document, [&](const rapidjson::Value& value) {
        if (!readKey(value, kPublic, radio::DeviceKey::kPublicBytes, key.publicKey) ||
            !readKey(value, kSecret, radio::DeviceKey::kSecretBytes, key.secretKey) ||
            !key.isValid())
            return false;
        const rapidjson::Value* list = zbjson::findMember(value, kPaired);
        if (!list || !list->IsArray() || list->Size() > kMaxPaired) return false;
        for (const rapidjson::Value& entry : list->GetArray()) {
            std::string peer, name;
            if (!readKey(entry, kKey, radio::DeviceKey::kPublicBytes, peer) ||
                !zbjson::readString(entry, kName, name))
                return false;
            paired[peer] = name;
        }
        return true;
    });
    if (!read) return false;
    key_ = key;
    paired_ = std::move(paired);
    return true;
}

void DesktopKeyring::save() const {
    if (inMemory_) return;
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> out(buffer);
    out.StartObject();
    out.Key(kPublic);
    out.String(radio::toHex(key_.publicKey).c_str());
    out.Key(kSecret);
    out.String(radio::toHex(key_.secretKey).c_str());
    out.Key(kPaired);
    out.StartArray();
    for (const auto& [peer, name] : paired_) {
        out.StartObject();
        out.Key(kKey);
        out.String(radio::toHex(peer).c_str());
        out.Key(kName);
        out.String(name.c_str(), static_cast<rapidjson::SizeType>(name.size()));
        out.EndObject();
    }
    out.EndArray();
    out.EndObject();
    file_.save(std::string(buffer.GetString(), buffer.GetSize()));
}

bool DesktopKeyring::isPaired(const std::string& publicKey) const {
    return paired_.count(publicKey) > 0;
}

bool DesktopKeyring::isPairedName(const std::string& name) const {
    for (const auto& [key, pairedName] : paired_)
        if (pairedName == name) return true;
    return false;
}

void DesktopKeyring::remember(const std::string& publicKey, const std::string& name) {
    if (paired_.size() >= kMaxPaired && !paired_.count(publicKey)) return;
    paired_[publicKey] = name;
    save();
}
