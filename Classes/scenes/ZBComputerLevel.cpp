#include "scenes/ZBComputerLevel.h"

#include "player/ZBAIExpert.h"
#include "player/ZBAINormal.h"

namespace {
struct Named {
    ZBComputerLevel::Level level;
    const char* name;
};
// nameOf falls back to the first row for a level it does not find, so Normal has to stay first.
constexpr Named kLevels[] = {{ZBComputerLevel::Level::Normal, "normal"},
                             {ZBComputerLevel::Level::Expert, "expert"}};
}  // namespace

const char* ZBComputerLevel::nameOf(Level level) {
    for (const Named& n : kLevels)
        if (n.level == level) return n.name;
    return kLevels[0].name;
}

bool ZBComputerLevel::fromName(const std::string& name, Level* out) {
    for (const Named& n : kLevels) {
        if (name == n.name) {
            *out = n.level;
            return true;
        }
    }
    return false;
}

ZBComputerLevel::Level ZBComputerLevel::current(Store* store) {
    return store ? store->load() : Level::Normal;
}

ZBComputerLevel::Level ZBComputerLevel::next(Store* store) {
    if (!store) return Level::Normal;
    const Level level = current(store) == Level::Normal ? Level::Expert : Level::Normal;
    store->save(level);
    return level;
}

ZBAIBasic* ZBComputerLevel::createPlayer(Level level, ZBOpponentMemory* memory) {
    ZBAIBasic* player = level == Level::Expert ? static_cast<ZBAIBasic*>(ZBAIExpert::create())
                                               : ZBAINormal::create();
    if (player) player->setOpponentMemory(memory);
    return player;
}
