// A desktop window as drawing target: resizable, HiDPI-aware (it draws at
// the full pixel resolution), vsync when the driver offers it, and desktop
// fullscreen on request (F11 in the application's run loop).
#pragma once

#include <climits>
#include <memory>
#include <string>

#include "engine/DrawingTarget.h"

namespace engine {

class WindowTarget : public DrawingTarget {
  public:
    // Default window size in screen points: the design area at half size.
    static constexpr int DEFAULT_WIDTH = 540;
    static constexpr int DEFAULT_HEIGHT = 960;

    // A window's place on the desktop and its size, in screen points.
    struct Placement {
        static constexpr int CENTERED = INT_MIN;  // x or y: centred on the display
        int x = CENTERED, y = CENTERED;
        int width = DEFAULT_WIDTH, height = DEFAULT_HEIGHT;
    };

    // Opens a window; null (and one stderr line) when there is no display
    // or the window cannot be made.
    static std::unique_ptr<WindowTarget> create(const std::string& title, int width = DEFAULT_WIDTH,
                                                int height = DEFAULT_HEIGHT);
    // The same at a place: a position whose top edge would lie on no
    // display (one unplugged since, say) is centred instead.
    static std::unique_ptr<WindowTarget> create(const std::string& title, Placement placement);
    // Whether a window made now would be on a screen someone sees. Without
    // one SDL falls back to a video driver that shows nothing (offscreen,
    // dummy); that counts only when SDL_VIDEODRIVER asked for it.
    static bool isDisplayAvailable();
    // The usable area of the first display (without panels and docks), in
    // screen points; false when it cannot be known.
    static bool getUsableDisplaySize(int* width, int* height);
    // The same area with its place on the desktop (its top left corner).
    static bool getUsableDisplayArea(Placement* area);
    ~WindowTarget() override;

    // Redraws the running scene and reads it back.
    Image readPixels() override;

    void setFullscreen(bool on);
    bool isFullscreen() const;
    void toggleFullscreen() { setFullscreen(!isFullscreen()); }
    // Where the window is and its size now (the whole screen while
    // fullscreen).
    Placement getPlacement() const;
    // The smallest size the player can make the window.
    void setMinimumSize(int width, int height);
    // Shows the picture (an asset name) as the window's icon; false, with
    // one stderr line, when it cannot be loaded.
    bool setIcon(const std::string& pictureName);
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
