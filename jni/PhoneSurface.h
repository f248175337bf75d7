// The engine's side of the phone app's drawing surface. The first surface
// launches the application, drawing into an offscreen target of the
// surface's size; the surface's clock steps the frames, its touches arrive
// in surface pixels, and pausing stops the frame loop until resuming starts
// it again. Main thread only (see MainThreadQueue).
#pragma once

#include <memory>
#include <string>

class ZBAppDelegate;

namespace zanbeck {

class PhoneSurface {
  public:
    // Touch actions, numbered as Android's MotionEvent numbers them.
    static constexpr int kActionDown = 0;
    static constexpr int kActionUp = 1;
    static constexpr int kActionMove = 2;
    static constexpr int kActionCancel = 3;
    static constexpr int kActionPointerDown = 5;
    static constexpr int kActionPointerUp = 6;
    // Pixels on a side a surface may have at the most: more than any
    // screen's, while a frame of that size still fits in memory (256 MiB).
    static constexpr int kMaxSide = 8192;

    // The library's one surface; it keeps the application until the
    // process ends.
    static PhoneSurface& getInstance();

    // Tests make surfaces of their own.
    PhoneSurface();
    ~PhoneSurface();
    PhoneSurface(const PhoneSurface&) = delete;
    PhoneSurface& operator=(const PhoneSurface&) = delete;

    // Makes the application object, once (the library calls this when it
    // is loaded).
    void load();
    // The first call stores the device language (a locale such as "ko_KR";
    // empty for the environment's), makes the target and launches the
    // application (made first if load() was not called); later calls (a
    // new surface) only take the new size.
    // False when no target of that size can be made (a side of 0 or less,
    // or beyond kMaxSide) or the launch fails.
    bool start(int width, int height, const std::string& language);
    // A new surface size, in pixels. False (the old target kept) when no
    // target of that size can be made, as for start().
    bool resize(int width, int height);
    // Runs the calls waiting from other threads, then one frame of
    // `seconds` of game time (at most Application::MAX_FRAME_STEP). A
    // negative or non-finite time runs nothing.
    void frame(double seconds);
    // One touch event at a surface pixel (from the top left); unknown
    // actions are dropped.
    void touch(int action, int pointerId, float x, float y);
    // The app goes to the background / comes back.
    void pause();
    void resume();
    // (Frames, touches, pause and resume before start() do nothing.)

    bool isStarted() const { return launched_; }

  private:
    std::unique_ptr<ZBAppDelegate> app_;
    bool launched_ = false;
};

}  // namespace zanbeck
