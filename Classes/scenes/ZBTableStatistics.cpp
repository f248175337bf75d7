#include "scenes/ZBTableStatistics.h"

#include "scenes/ZBStatistics.h"
#include "scenes/ZBStatisticsStore.h"

bool ZBTableStatistics::againstComputer() const {
    return opponent.rfind(ZBStatistics::kComputerPrefix, 0) == 0;
}

void ZBTableStatistics::update(const std::function<void(ZBStatistics&)>& change) const {
    if (store && !opponent.empty()) store->update(change);
}

void ZBTableStatistics::match(bool drawn, bool mine, int pot) const {
    const ZBStatistics::Outcome outcome = drawn  ? ZBStatistics::Outcome::Drawn
                                          : mine ? ZBStatistics::Outcome::Won
                                                 : ZBStatistics::Outcome::Lost;
    update([&](ZBStatistics& record) { record.recordMatch(opponent, outcome, pot); });
}

void ZBTableStatistics::game(bool won) const {
    update([&](ZBStatistics& record) { record.recordGame(opponent, won); });
}

void ZBTableStatistics::abandoned() const {
    update([&](ZBStatistics& record) { record.recordAbandoned(opponent); });
}
