#include "scenes/ZBTableStatistics.h"

#include "scenes/ZBStatistics.h"
#include "scenes/ZBStatisticsStore.h"

bool ZBTableStatistics::againstComputer() const {
    return opponent.rfind(ZBStatistics::kComputerPrefix, 0) == 0;
}

void ZBTableStatistics::match(bool drawn, bool mine, int pot) const {
    if (opponent.empty()) return;
    const ZBStatistics::Outcome outcome = drawn  ? ZBStatistics::Outcome::Drawn
                                          : mine ? ZBStatistics::Outcome::Won
                                                 : ZBStatistics::Outcome::Lost;
    ZBStatisticsStore::update(
        [&](ZBStatistics& record) { record.recordMatch(opponent, outcome, pot); });
}

void ZBTableStatistics::game(bool won) const {
    if (opponent.empty()) return;
    ZBStatisticsStore::update([&](ZBStatistics& record) { record.recordGame(opponent, won); });
}

void ZBTableStatistics::abandoned() const {
    if (opponent.empty()) return;
    ZBStatisticsStore::update([&](ZBStatistics& record) { record.recordAbandoned(opponent); });
}
