#include "scenes/ZBTableCounts.h"

#include <algorithm>
#include <string>

#include "engine/Label.h"
#include "scenes/ZBTableLayout.h"

using ZBTableLayout::coinsWithin;
using ZBTableLayout::kMostCoins;

ZBTableCounts::ZBTableCounts() {
    told[kMyPile] = told[kFriendPile] = kStartChips;
}

void ZBTableCounts::show(Place place, engine::Label* label) {
    labels[place] = label;
    refresh(place);
}

void ZBTableCounts::tell(const Places& table) {
    for (int place = 0; place < kPlaces; ++place) {
        // Kept within the game's chips, whatever a text said.
        const int count = coinsWithin(table[place]);
        onTheWay[place] =
            std::clamp(onTheWay[place] + told[place] - count, -kMostCoins, kMostCoins);
        told[place] = count;
    }
}

int ZBTableCounts::get(Place place) const {
    return coinsWithin(told[place] + onTheWay[place]);
}

void ZBTableCounts::change(Place place, int delta) {
    onTheWay[place] = std::clamp(onTheWay[place] + std::clamp(delta, -kMostCoins, kMostCoins),
                                 -kMostCoins, kMostCoins);
    refresh(place);
}

void ZBTableCounts::settle() {
    onTheWay = {};
    for (int place = 0; place < kPlaces; ++place) refresh(static_cast<Place>(place));
}

void ZBTableCounts::refresh(Place place) {
    if (labels[place]) labels[place]->setString(std::to_string(get(place)));
}
