#include "engine/Director.h"

#include <algorithm>

#include "engine/AutoreleasePool.h"
#include "engine/RenderTarget.h"
#include "engine/Scene.h"

namespace engine {

Director* Director::getInstance() {
    // Never destroyed: nodes freed during static destruction still reach it.
    static Director* instance = new Director();
    return instance;
}

void Director::runWithScene(Scene* scene) {
    replaceScene(scene);
}

void Director::replaceScene(Scene* scene) {
    if (!scene) return;
    if (stack_.empty()) {
        pushScene(scene);
        return;
    }
    scene->retain();
    Scene* old = stack_.back();
    stack_.back() = scene;
    // A scene that never reached the stage is simply dropped.
    if (old != running_) old->cleanup();
    old->release();
}

void Director::pushScene(Scene* scene) {
    if (!scene) return;
    scene->retain();
    stack_.push_back(scene);
}

void Director::popScene() {
    if (stack_.empty()) return;
    Scene* old = stack_.back();
    stack_.pop_back();
    if (old != running_) old->cleanup();
    old->release();
}

void Director::applySceneChange() {
    Scene* next = stack_.empty() ? nullptr : stack_.back();
    if (next == running_) return;
    if (Scene* old = running_) {
        running_ = nullptr;
        old->onExitTransitionDidStart();
        old->onExit();
        // Kept when it is still in the stack (a scene pushed over it).
        if (std::find(stack_.begin(), stack_.end(), old) == stack_.end()) old->cleanup();
        old->release();
    }
    // The exit hooks may have changed the stack again.
    next = stack_.empty() ? nullptr : stack_.back();
    if (next) {
        next->retain();
        running_ = next;
        next->onEnter();
        next->onEnterTransitionDidFinish();
    }
}

void Director::mainLoop(float dt) {
    if (!animating_) return;
    ++totalFrames_;
    scheduler_.advance(dt);
    applySceneChange();
    totalTime_ += dt;
    scheduler_.update();
    if (renderTarget_) renderTarget_->renderFrame(running_);
    AutoreleasePool::getInstance().drain();
}

double Director::getTimeToNextEvent() const {
    // A scene waiting to go on stage does so in the next frame.
    const Scene* next = stack_.empty() ? nullptr : stack_.back();
    if (next != running_) return 0;
    return scheduler_.getTimeToNextEvent();
}

void Director::setDesignResolutionSize(float width, float height) {
    designSize_ = Size(width, height);
}

void Director::reset() {
    AutoreleasePool::getInstance().drain();
    while (!stack_.empty()) popScene();
    applySceneChange();
    dispatcher_.clear();
    AutoreleasePool::getInstance().drain();
    renderTarget_ = nullptr;
    designSize_ = Size(1080, 1920);
    animationInterval_ = 1.0 / 60.0;
    totalTime_ = 0;
    totalFrames_ = 0;
    animating_ = true;
}

}  // namespace engine
