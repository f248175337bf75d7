/*
 * Lets callers alter a loaded copy of the record, saved once their change returns.
 */
#include "scenes/ZBStatisticsStore.h"

ZBStatisticsStore* ZBStatisticsStore::current_ = nullptr;

void ZBStatisticsStore::update(const std::function<void(ZBStatistics&)>& change) {
    if (!current_) return;
    ZBStatistics record = current_->load();
    change(record);
    current_->save(record);
}
