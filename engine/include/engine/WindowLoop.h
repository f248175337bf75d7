// The real-time run of an application in a desktop window (a WindowTarget
// as its target), and the window system's input. Each frame passes the real
// elapsed time (at most Application::MAX_FRAME_STEP). Frames follow each
// other at the director's frame interval while something moves or input
// arrives; otherwise the loop sleeps until the next pending step is due (at
// most MAX_IDLE_WAIT) or an event wakes it. A frame that looks like the last
// one shown is not drawn again (see DrawingTarget). Mouse and touch-screen
// input become touches, typed text goes to the focused TextInput client,
// other keys to the key callback, F11 toggles fullscreen; minimising the
// window sends the application to the background and restoring brings it
// back. The run ends when the frame callback returns false, the application
// quits or the window is closed.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace engine {

class Application;

// A key going down, as the key callback hears it.
struct KeyPress {
    // The key's English name: "A" ... "Z", "0" ... "9", "Space", "Return",
    // "Escape", "Left", "Up", "PageUp", "Home", "F1" ... "F12" and so on,
    // with "Ctrl+" and then "Alt+" in front while those are held ("Ctrl+Q").
    // Shift does not change the name.
    std::string name;
    bool repeat = false;  // sent again because the key is held down
};

class WindowLoop {
  public:
    // Seconds a loop with nothing to do sleeps at the most, so that what the
    // frame callback polls (the radio) is still served.
    static constexpr double MAX_IDLE_WAIT = 0.1;

    // Called for each key pressed while no text field has the focus, and
    // again at the system's repeat rate while the key is held.
    using KeyCallback = std::function<void(const KeyPress& key)>;

    // The application is not owned and outlives the loop.
    explicit WindowLoop(Application& app);
    ~WindowLoop();
    WindowLoop(const WindowLoop&) = delete;
    WindowLoop& operator=(const WindowLoop&) = delete;

    void setKeyCallback(KeyCallback callback) { keyCallback_ = std::move(callback); }

    // Launches the application and runs frames until the end; returns the
    // process exit status (0, or 1 when launching failed).
    int run();
    // Handles the window system's events waiting now (run() does this every
    // frame); false once a quit was requested.
    bool pumpEvents();
    // Seconds after the last frame at which the loop runs the next: the
    // frame interval while something moves or input came since, else when
    // the next pending step is due (at most MAX_IDLE_WAIT).
    double getNextFrameDelay() const;

    struct Input;

  private:
    friend struct Input;
    Application& app_;
    std::unique_ptr<Input> input_;
    KeyCallback keyCallback_;
    bool inputSinceFrame_ = false;
};

}  // namespace engine
