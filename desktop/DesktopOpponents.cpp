#include "DesktopOpponents.h"

#include <algorithm>

#include "rapidjson/stringbuffer.h"
#include "rapidjson/writer.h"

namespace {
constexpr const char* kOpponentsKey = "opponents";
constexpr const char* kNameKey = "name";
constexpr const char* kModelKey = "model";
}  // namespace

std::vector<DesktopOpponents::Kept> DesktopOpponents::read() const {
    std::vector<Kept> kept;
    rapidjson::Document document;
    const bool read = file_.load(document, [&kept](const rapidjson::Value& value) {
        const rapidjson::Value* list = zbjson::findMember(value, kOpponentsKey);
        if (!list || !list->IsArray() || list->Size() > rapidjson::SizeType(kMaxOpponents))
            return false;
        for (const rapidjson::Value& entry : list->GetArray()) {
            Kept k;
            const rapidjson::Value* model = zbjson::findMember(entry, kModelKey);
            ZBOpponentModel check;
            if (!zbjson::readString(entry, kNameKey, k.name) || !model || !check.fromJson(*model))
                return false;
            k.model = zbjson::write(*model);
            kept.push_back(std::move(k));
        }
        return true;
    });
    if (!read) kept.clear();
    return kept;
}

bool DesktopOpponents::load(const std::string& name, ZBOpponentModel& model) {
    for (const Kept& k : read()) {
        if (k.name != name) continue;
        rapidjson::Document document;
        return zbjson::parse(k.model, document) && model.fromJson(document);
    }
    return false;
}

void DesktopOpponents::save(const std::string& name, const ZBOpponentModel& model) {
    if (readOnly_) return;
    std::vector<Kept> kept = read();
    kept.erase(
        std::remove_if(kept.begin(), kept.end(), [&name](const Kept& k) { return k.name == name; }),
        kept.end());
    kept.insert(kept.begin(), Kept{name, model.toJson()});
    if (kept.size() > size_t(kMaxOpponents)) kept.resize(size_t(kMaxOpponents));
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    writer.Key(kOpponentsKey);
    writer.StartArray();
    for (const Kept& k : kept) {
        writer.StartObject();
        writer.Key(kNameKey);
        writer.String(k.name.data(), rapidjson::SizeType(k.name.size()));
        writer.Key(kModelKey);
        writer.RawValue(k.model.data(), k.model.size(), rapidjson::kObjectType);
        writer.EndObject();
    }
    writer.EndArray();
    writer.EndObject();
    file_.save(std::string(buffer.GetString(), buffer.GetSize()));
}
