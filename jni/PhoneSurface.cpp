#include "PhoneSurface.h"

#include <algorithm>
#include <cmath>

#include "GameStart.h"
#include "MainThreadQueue.h"
#include "app/ZBAppDelegate.h"
#include "engine/Application.h"
#include "engine/Device.h"
#include "engine/Director.h"
#include "engine/DrawingTarget.h"
#include "engine/OffscreenTarget.h"

namespace zanbeck {

PhoneSurface::PhoneSurface() = default;
PhoneSurface::~PhoneSurface() = default;

namespace {
// A target of the surface's size; null for a size no screen has.
std::unique_ptr<engine::OffscreenTarget> makeTarget(int width, int height) {
    if (width <= 0 || height <= 0 || width > PhoneSurface::kMaxSide ||
        height > PhoneSurface::kMaxSide)
        return nullptr;
    return engine::OffscreenTarget::create(width, height);
}
}  // namespace

PhoneSurface& PhoneSurface::getInstance() {
    // Never destroyed: the virtual machine may call in until the process
    // ends, and the engine's own singletons outlive it too.
    static PhoneSurface* surface = new PhoneSurface();
    return *surface;
}

void PhoneSurface::load() {
    if (!app_) app_ = appInit();
}

bool PhoneSurface::start(int width, int height, const std::string& language) {
    if (launched_) return resize(width, height);
    std::unique_ptr<engine::OffscreenTarget> target = makeTarget(width, height);
    if (!target) return false;
    load();
    engine::Device::setLanguageOverride(language);
    app_->setTarget(std::move(target));
    launched_ = app_->applicationDidFinishLaunching();
    return launched_;
}

bool PhoneSurface::resize(int width, int height) {
    if (!launched_) return false;
    std::unique_ptr<engine::OffscreenTarget> target = makeTarget(width, height);
    if (!target) return false;
    app_->setTarget(std::move(target));
    return true;
}

void PhoneSurface::frame(double seconds) {
    if (!launched_ || !std::isfinite(seconds) || seconds < 0) return;
    // Comes before the main loop, so that waiting touches and resizes take effect in this frame.
    MainThreadQueue::getInstance().runPending();
    // A long gap between frames is cut to MAX_FRAME_STEP, so the game falls behind the clock
    // rather than jumping ahead.
    engine::Director::getInstance()->mainLoop(
        float(std::min(seconds, engine::Application::MAX_FRAME_STEP)));
}

void PhoneSurface::touch(int action, int pointerId, float x, float y) {
    if (!launched_ || !app_->getTarget()) return;
    engine::EventDispatcher& touches = engine::Director::getInstance()->getEventDispatcher();
    const engine::Vec2 at = app_->getTarget()->convertToDesign(engine::Vec2(x, y));
    switch (action) {
        case kActionDown:
        case kActionPointerDown:
            touches.touchBegan(pointerId, at);
            break;
        case kActionMove:
            touches.touchMoved(pointerId, at);
            break;
        case kActionUp:
        case kActionPointerUp:
            touches.touchEnded(pointerId, at);
            break;
        case kActionCancel:
            touches.touchCancelled(pointerId);
            break;
        default:
            break;
    }
}

void PhoneSurface::pause() {
    if (launched_) app_->enterBackground();
}

void PhoneSurface::resume() {
    if (launched_) app_->enterForeground();
}

}  // namespace zanbeck
