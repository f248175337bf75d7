#include "scenes/ZBTableCounts.h"

#include <algorithm>
#include <string>

#include "engine/Label.h"
#include "scenes/ZBTableLayout.h"

using ZBTableLayout::coinsWithin;
using ZBTableLayout::kMostCoins;

void ZBTableCounts::show(Place place, engine::Label* label, int count) {
    labels[place] = label;
    counts[place] = count;
}

void ZBTableCounts::change(Place place, int delta) {
    counts[place] = coinsWithin(counts[place] + std::clamp(delta, -kMostCoins, kMostCoins));
    if (labels[place]) labels[place]->setString(std::to_string(counts[place]));
}
