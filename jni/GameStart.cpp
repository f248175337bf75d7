#include "GameStart.h"

#include "app/ZBAppDelegate.h"
#include "scenes/ZBTopLayer.h"

namespace zanbeck {

std::unique_ptr<ZBAppDelegate> appInit() {
    return std::make_unique<ZBAppDelegate>();
}

void gameStart() {
    ZBTopLayer::commandStart();
}

}  // namespace zanbeck
