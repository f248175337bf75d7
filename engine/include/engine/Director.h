// The one director: the scene stack, the frame loop, the design size and the
// services every node reaches (scheduler, touch dispatch).
#pragma once

#include <cstddef>
#include <vector>

#include "engine/EventDispatcher.h"
#include "engine/Geometry.h"
#include "engine/Scheduler.h"

namespace engine {

class RenderTarget;
class Scene;

class Director {
  public:
    static Director* getInstance();

    // Scene changes take effect at the start of the next frame. The stack
    // retains its scenes; a replaced or popped scene is cleaned up.
    void runWithScene(Scene* scene);  // push when empty, replace otherwise
    void replaceScene(Scene* scene);
    void pushScene(Scene* scene);
    void popScene();
    // The scene on stage now (the last applied change), or null.
    Scene* getRunningScene() const { return running_; }
    size_t getSceneStackSize() const { return stack_.size(); }

    // One frame: apply a pending scene change, advance schedules and actions
    // by dt seconds, draw when a render target is attached, drain the
    // autorelease pool. Does nothing while the frame loop is stopped.
    void mainLoop(float dt);
    // Seconds until the next pending step of the running scene: 0 while
    // something moves every frame or a scene change waits, infinite when
    // nothing is pending.
    double getTimeToNextEvent() const;
    // Game time: the sum of every dt passed to mainLoop.
    double getTotalTime() const { return totalTime_; }
    unsigned long getTotalFrames() const { return totalFrames_; }

    // Frame interval the platform loop should keep (seconds, 1/60 default).
    void setAnimationInterval(double seconds) { animationInterval_ = seconds; }
    double getAnimationInterval() const { return animationInterval_; }
    // Stopping the frame loop (the app went to the background) freezes
    // time; starting it again resumes.
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }

    void setDesignResolutionSize(float width, float height);
    // The design area in points (1080 x 1920 unless set otherwise).
    Size getVisibleSize() const { return designSize_; }
    Size getWinSize() const { return designSize_; }

    // Not owned; null for none (tests, simulations).
    void setRenderTarget(RenderTarget* target) { renderTarget_ = target; }
    RenderTarget* getRenderTarget() const { return renderTarget_; }

    Scheduler& getScheduler() { return scheduler_; }
    EventDispatcher& getEventDispatcher() { return dispatcher_; }

    // Removes every scene, drops what is pending, drains the pool and resets
    // the clock and settings; for tests and for shutting down.
    void reset();

  private:
    Director() = default;
    void applySceneChange();

    std::vector<Scene*> stack_;
    Scene* running_ = nullptr;
    Scheduler scheduler_;
    EventDispatcher dispatcher_;
    RenderTarget* renderTarget_ = nullptr;
    Size designSize_{1080, 1920};
    double animationInterval_ = 1.0 / 60.0;
    double totalTime_ = 0;
    unsigned long totalFrames_ = 0;
    bool animating_ = true;
};

}  // namespace engine
