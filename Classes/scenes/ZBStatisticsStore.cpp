#include "scenes/ZBStatisticsStore.h"

void ZBStatisticsStore::update(const std::function<void(ZBStatistics&)>& change) {
    ZBStatistics record = load();
    change(record);
    save(record);
}
