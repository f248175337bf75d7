#include "platform/ZBAppDelegate.h"

#include <cstdlib>
#include <ctime>
#include <string>

#include "bluetooth/VekBluetoothManager.h"
#include "engine/Device.h"
#include "engine/Director.h"
#include "engine/DrawingTarget.h"
#include "platform/Native.h"
#include "scenes/ZBText.h"

namespace {
// The lobby's language name for the platform's language code.
std::string lobbyLanguage(int code) {
    if (code == engine::Device::LANGUAGE_KOREAN) return "ko";
    if (code == engine::Device::LANGUAGE_RUSSIAN) return "ru";
    return "en";
}
}  // namespace

bool ZBAppDelegate::applicationDidFinishLaunching() {
    srand48(seed_ ? *seed_ : static_cast<long>(std::time(nullptr)));

    const int language = engine::Device::getLanguageCode();
    ZBText::setLanguageType(language);
    VekBluetoothManager::setLanguage(lobbyLanguage(language));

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
