// The application: its life cycle events, its drawing target and the
// headless run. A game derives from it and builds its first scene (or
// arranges for it) in applicationDidFinishLaunching.
//
// runHeadless() runs fixed frames of HEADLESS_STEP seconds, one after the
// other as fast as possible, with no events, until the frame callback
// returns false or quit() is called. A desktop window runs the application
// in real time through a WindowLoop; a phone steps the frames itself, from
// its surface's clock.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace engine {

class DrawingTarget;

class Application {
  public:
    static constexpr double HEADLESS_STEP = 1.0 / 60.0;  // seconds per headless frame
    static constexpr double MAX_FRAME_STEP = 0.25;       // seconds; longer stalls are cut

    // Called after every frame with the total game time in seconds
    // (Director::getTotalTime); returning false ends the run. The desktop
    // main uses it to take screenshots at given times and to quit.
    using FrameCallback = std::function<bool(double gameTime)>;
    // Makes the platform's view, with a title, for an application that has
    // none when it launches; null when it cannot.
    using ViewFactory = std::function<std::unique_ptr<DrawingTarget>(const std::string& title)>;

    Application();
    virtual ~Application();
    // The application alive now, or null.
    static Application* getInstance();

    // Return false to stop before the first frame.
    virtual bool applicationDidFinishLaunching() = 0;
    // The base versions stop and start the director's frame loop.
    virtual void applicationDidEnterBackground();
    virtual void applicationWillEnterForeground();

    // Owns the target and makes it the director's; null removes it. A view
    // made in applicationDidFinishLaunching is handed over here.
    void setTarget(std::unique_ptr<DrawingTarget> target);
    DrawingTarget* getTarget() const { return target_.get(); }

    // The platform's way of making a view (none at first: the phone's
    // surface and the desktop's window are handed over before launch).
    static void setViewFactory(ViewFactory factory);
    // A new view from the platform's factory; null when there is none or it
    // fails.
    static std::unique_ptr<DrawingTarget> createView(const std::string& title);

    void setFrameCallback(FrameCallback callback) { frameCallback_ = std::move(callback); }

    // Clears an earlier quit request and launches the application
    // (applicationDidFinishLaunching); false when launching failed.
    bool launch();
    // Launches and runs headless frames until the end; returns the process
    // exit status (0, or 1 when launching failed).
    int runHeadless();
    // After a frame: runs the frame callback; false once the run is to end.
    bool finishFrame();
    // Ends the run after the current frame.
    void quit() { quitRequested_ = true; }
    bool isQuitRequested() const { return quitRequested_; }
    bool isInBackground() const { return inBackground_; }
    // The platform reports the application going to the background or
    // coming back; a repeated report does nothing.
    void enterBackground();
    void enterForeground();

  private:
    std::unique_ptr<DrawingTarget> target_;
    FrameCallback frameCallback_;
    bool quitRequested_ = false;
    bool inBackground_ = false;
};

}  // namespace engine
