#include "DesktopSoundSetting.h"

namespace {
constexpr const char* kKey = "muted";
}  // namespace

DesktopSoundSetting::DesktopSoundSetting(bool readOnly) : readOnly_(readOnly) {
    rapidjson::Document document;
    bool kept = false;
    const bool read = file_.load(document, [&kept](const rapidjson::Value& value) {
        const rapidjson::Value* muted = zbjson::findMember(value, kKey);
        if (!muted || !muted->IsBool()) return false;
        kept = muted->GetBool();
        return true;
    });
    if (read) muted_ = kept;
}

void DesktopSoundSetting::save(bool muted) {
    muted_ = muted;
    if (readOnly_) return;
    rapidjson::Value value(muted);
    file_.save(zbjson::ObjectWriter().add(kKey, value).finish());
}
