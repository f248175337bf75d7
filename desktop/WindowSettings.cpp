/*
 * Turns the window's place, size and fullscreen flag into a JSON object and back, with StateFile
 * doing the reading and writing. Loading passes fromJson as the file's check, so one pass both
 * validates the values and fills the settings, and a value out of range gets the whole file set
 * aside.
 */
#include "WindowSettings.h"

#include "StateFile.h"

namespace {
// Both bounds are allowed: a width of 100 passes and 99 fails. On failure out keeps its old value.
bool readInRange(const rapidjson::Value& value, const char* key, int lo, int hi, int* out) {
    int32_t n = 0;
    if (!zbjson::readInt(value, key, n) || n < lo || n > hi) return false;
    *out = n;
    return true;
}
}  // namespace

bool WindowSettings::operator==(const WindowSettings& o) const {
    return placement.x == o.placement.x && placement.y == o.placement.y &&
           placement.width == o.placement.width && placement.height == o.placement.height &&
           fullscreen == o.fullscreen;
}

std::optional<WindowSettings> WindowSettings::load() {
    WindowSettings settings;
    rapidjson::Document document;
    // The check fills settings as a side effect; they count only when load returns true.
    if (!StateFile(kFileName).load(document, [&settings](const rapidjson::Value& value) {
            return fromJson(value, &settings);
        }))
        return std::nullopt;
    return settings;
}

bool WindowSettings::save() const {
    return StateFile(kFileName).save(toJson());
}

std::string WindowSettings::toJson() const {
    zbjson::ObjectWriter writer;
    writer.add("x", placement.x).add("y", placement.y);
    writer.add("width", placement.width).add("height", placement.height);
    rapidjson::Value on(fullscreen);
    writer.add("fullscreen", on);
    return writer.finish();
}

bool WindowSettings::fromJson(const rapidjson::Value& value, WindowSettings* out) {
    // Read into a local first, so a bad later member cannot leave out half changed.
    WindowSettings read;
    engine::WindowTarget::Placement& p = read.placement;
    const rapidjson::Value* fullscreen = zbjson::findMember(value, "fullscreen");
    if (!readInRange(value, "x", -kMaxOffset, kMaxOffset, &p.x) ||
        !readInRange(value, "y", -kMaxOffset, kMaxOffset, &p.y) ||
        !readInRange(value, "width", kMinSide, kMaxSide, &p.width) ||
        !readInRange(value, "height", kMinSide, kMaxSide, &p.height) || !fullscreen ||
        !fullscreen->IsBool())
        return false;
    read.fullscreen = fullscreen->GetBool();
    *out = read;
    return true;
}
