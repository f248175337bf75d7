// A desktop window as drawing target: resizable, HiDPI-aware (it draws at
// the full pixel resolution), vsync when the driver offers it, and desktop
// fullscreen on request (F11 in the application's run loop).
#pragma once

#include <memory>
#include <string>

#include "engine/DrawingTarget.h"

namespace engine {

class WindowTarget : public DrawingTarget {
  public:
    // Default window size in screen points: the design area at half size.
    static constexpr int DEFAULT_WIDTH = 540;
    static constexpr int DEFAULT_HEIGHT = 960;

    // Opens a window; null (and one stderr line) when there is no display
    // or the window cannot be made.
    static std::unique_ptr<WindowTarget> create(const std::string& title, int width = DEFAULT_WIDTH,
                                                int height = DEFAULT_HEIGHT);
    // Whether a window made now would be on a screen someone sees. Without
    // one SDL falls back to a video driver that shows nothing (offscreen,
    // dummy); that counts only when SDL_VIDEODRIVER asked for it.
    static bool isDisplayAvailable();
    ~WindowTarget() override;

    // Redraws the running scene and reads it back.
    Image readPixels() override;

    void setFullscreen(bool on);
    bool isFullscreen() const;
    void toggleFullscreen() { setFullscreen(!isFullscreen()); }
    // A point of the window (screen points from the top left, as mouse
    // events give them) in design points.
    Vec2 convertWindowToDesign(Vec2 windowPoint) const;
    // The SDL window id, to match events to this window.
    unsigned getWindowId() const;

    struct Window;

  protected:
    void getPixelSize(int* width, int* height) const override;

  private:
    WindowTarget(std::unique_ptr<Window> window, std::unique_ptr<Renderer> renderer);
    std::unique_ptr<Window> window_;
};

}  // namespace engine
