#include "app/ZBAppDelegate.h"

#include <cstdlib>
#include <ctime>
#include <string>

#include "engine/Device.h"
#include "engine/Director.h"
#include "engine/DrawingTarget.h"
#include "platform/Native.h"
#include "scenes/ZBText.h"

bool ZBAppDelegate::applicationDidFinishLaunching() {
    srand48(seed_ ? *seed_ : static_cast<long>(std::time(nullptr)));

    // The one language of every screen, the lobby's too.
    ZBText::setLanguageType(engine::Device::getLanguageCode());

    if (!getTarget()) {
        std::unique_ptr<engine::DrawingTarget> view = createView(kViewName);
        if (!view) return false;
        setTarget(std::move(view));
    }
    engine::Director* director = engine::Director::getInstance();
    director->setAnimationInterval(kFrameInterval);
    // Shown whole and uniformly scaled, with borders where the screen's
    // shape differs: the drawing targets always fit this way.
    director->setDesignResolutionSize(kDesignWidth, kDesignHeight);

    Native::start();
    Native::adLoad();
    Native::adPlay();
    return true;
}
