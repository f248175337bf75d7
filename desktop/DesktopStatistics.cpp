/*
 * Converts the statistics record to and from JSON around StateFile; nothing is cached, so each
 * load() reads the file.
 */
#include "DesktopStatistics.h"

ZBStatistics DesktopStatistics::load() {
    ZBStatistics record;
    rapidjson::Document document;
    file_.load(document, [&record](const rapidjson::Value& value) {
        return ZBStatistics::fromJson(value, &record);
    });
    return record;
}

void DesktopStatistics::save(const ZBStatistics& record) {
    if (!readOnly_) file_.save(record.toJson());
}
