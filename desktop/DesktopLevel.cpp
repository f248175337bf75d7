/*
 * Reads the file at most once, in the constructor; load() then answers from memory, and save()
 * updates both memory and file.
 */
#include "DesktopLevel.h"

#include <string>

namespace {
constexpr const char* kKey = "level";
}  // namespace

DesktopLevel::DesktopLevel(std::optional<Level> forThisRun, bool readOnly) : readOnly_(readOnly) {
    if (forThisRun) {
        // Returning here leaves the file unread.
        level_ = *forThisRun;
        return;
    }
    rapidjson::Document document;
    Level kept = Level::Normal;
    const bool read = file_.load(document, [&kept](const rapidjson::Value& value) {
        std::string name;
        return zbjson::readString(value, kKey, name) && ZBComputerLevel::fromName(name, &kept);
    });
    // An unreadable file or unknown name leaves level_ at Normal.
    if (read) level_ = kept;
}

void DesktopLevel::save(Level level) {
    level_ = level;
    if (!readOnly_)
        file_.save(
            zbjson::ObjectWriter().add(kKey, std::string(ZBComputerLevel::nameOf(level))).finish());
}
