// The application: its life cycle events, its drawing target and the run
// loops. A game derives from it and builds its first scene (or arranges for
// it) in applicationDidFinishLaunching.
//
//   run(RunMode::Window): real time. Each frame passes the real elapsed time
//     (at most MAX_FRAME_STEP). Frames follow each other at the director's
//     frame interval while something moves or input arrives; otherwise the
//     loop sleeps until the next pending step is due (at most MAX_IDLE_WAIT)
//     or an event wakes it. A frame that looks like the last one shown is
//     not drawn again (see DrawingTarget);
//     mouse and touch-screen input become touches, typed text goes to the
//     focused TextInput client, other keys to the key callback, F11 toggles
//     fullscreen; minimising the window sends the application to the
//     background and restoring brings it back.
//   run(RunMode::Headless): fixed frames of HEADLESS_STEP seconds, one after
//     the other as fast as possible, with no events.
//
// Both end when the frame callback returns false, quit() is called or (in a
// window) the window is closed.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace engine {

class DrawingTarget;

enum class RunMode { Window, Headless };

// A key going down, as the key callback hears it.
struct KeyPress {
    // The key's English name: "A" ... "Z", "0" ... "9", "Space", "Return",
    // "Escape", "Left", "Up", "PageUp", "Home", "F1" ... "F12" and so on,
    // with "Ctrl+" and then "Alt+" in front while those are held ("Ctrl+Q").
    // Shift does not change the name.
    std::string name;
    bool repeat = false;  // sent again because the key is held down
};

class Application {
  public:
    static constexpr double HEADLESS_STEP = 1.0 / 60.0;  // seconds per headless frame
    static constexpr double MAX_FRAME_STEP = 0.25;       // seconds; longer stalls are cut
    // Seconds a window loop with nothing to do sleeps at the most, so that
    // what the frame callback polls (the radio) is still served.
    static constexpr double MAX_IDLE_WAIT = 0.1;

    // Called after every frame with the total game time in seconds
    // (Director::getTotalTime); returning false ends the run. The desktop
    // main uses it to take screenshots at given times and to quit.
    using FrameCallback = std::function<bool(double gameTime)>;
    // Called for each key pressed while no text field has the focus, and
    // again at the system's repeat rate while the key is held.
    using KeyCallback = std::function<void(const KeyPress& key)>;

    Application();
    virtual ~Application();
    // The application alive now, or null.
    static Application* getInstance();

    // Return false to stop before the first frame.
    virtual bool applicationDidFinishLaunching() = 0;
    // The base versions stop and start the director's frame loop.
    virtual void applicationDidEnterBackground();
    virtual void applicationWillEnterForeground();

    // Owns the target and makes it the director's; null removes it. A window
    // made in applicationDidFinishLaunching is handed over here.
    void setTarget(std::unique_ptr<DrawingTarget> target);
    DrawingTarget* getTarget() const { return target_.get(); }

    void setFrameCallback(FrameCallback callback) { frameCallback_ = std::move(callback); }
    void setKeyCallback(KeyCallback callback) { keyCallback_ = std::move(callback); }

    // Launches (applicationDidFinishLaunching) and runs frames until the
    // end; returns the process exit status (0, or 1 when launching failed).
    int run(RunMode mode);
    // Ends the run after the current frame.
    void quit() { quitRequested_ = true; }
    bool isQuitRequested() const { return quitRequested_; }
    bool isInBackground() const { return inBackground_; }
    // The platform reports the application going to the background or
    // coming back (the window loop does so itself); a repeated report does
    // nothing.
    void enterBackground();
    void enterForeground();

    // Handles the platform events waiting now (window mode does this every
    // frame); false once a quit was requested.
    bool pumpEvents();
    // Seconds after the last frame at which the window loop runs the next:
    // the frame interval while something moves or input came since, else
    // when the next pending step is due (at most MAX_IDLE_WAIT).
    double getNextFrameDelay() const;

    struct Input;

  private:
    void runWindowLoop();
    void runHeadlessLoop();
    bool afterFrame();

    friend struct Input;
    std::unique_ptr<DrawingTarget> target_;
    std::unique_ptr<Input> input_;
    FrameCallback frameCallback_;
    KeyCallback keyCallback_;
    bool quitRequested_ = false;
    bool inBackground_ = false;
    bool inputSinceFrame_ = false;
};

}  // namespace engine
