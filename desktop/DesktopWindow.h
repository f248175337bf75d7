// The game's window on the desktop: opened where and as big as the player
// left it (the first time, as big as fits the screen), with the game's icon
// and a smallest size; it notes where the player leaves it and keeps that
// for the next run (WindowSettings).
#pragma once

#include <memory>

#include "CommandLine.h"
#include "WindowSettings.h"
#include "engine/WindowTarget.h"

class DesktopWindow {
  public:
    // A quarter of the design area: the buttons' texts stay readable.
    static constexpr int kMinWidth = 270;  // screen points
    static constexpr int kMinHeight = 480;
    // The first window when the screen's size is unknown: fits a
    // 768-pixel-high screen with its panels.
    static constexpr int kFallbackWidth = 360;
    static constexpr int kFallbackHeight = 640;
    static constexpr int kMaxFirstHeight = 960;  // the design area at half size
    // Points of a usable screen height taken by the window's title bar and
    // frame.
    static constexpr int kFrameAllowance = 80;
    // Points of it a window's title bar takes at least: no window opens
    // taller than the usable height less this.
    static constexpr int kTitleBarAllowance = 40;
    static constexpr const char* kIcon = "zanbeck.png";
    // Points a second copy's window lies right of and below the first's.
    static constexpr int kCascadeStep = 48;

    // --window and --fullscreen win over what was kept; a kept size larger
    // than the screen's usable area is dropped, and the window never opens
    // larger than that area or past its edges. slot: which copy of the game
    // on this desktop (WindowSlot); copies after the first open cascaded
    // from the first one's place and do not keep theirs.
    DesktopWindow(const LaunchOptions& options, std::optional<WindowSettings> kept, int slot = 0);

    // The placement moved and shrunk as little as needed to lie within the
    // usable area (a centred one stays centred). The sizes do not go below
    // the window's smallest.
    static engine::WindowTarget::Placement fitInto(engine::WindowTarget::Placement placement,
                                                   const engine::WindowTarget::Placement& area);
    // Where the window of the copy in the slot opens, from the first copy's
    // placement.
    static engine::WindowTarget::Placement cascade(engine::WindowTarget::Placement first,
                                                   const engine::WindowTarget::Placement& area,
                                                   int slot);

    // The size of a first window on a screen whose usable area is so high:
    // the largest of the design's shape that fits with its frame.
    static engine::WindowTarget::Placement firstPlacement(int usableHeight);
    // The settings the window opens with.
    const WindowSettings& getSettings() const { return settings_; }

    // Opens the window; null (and one stderr line) when it cannot. The
    // caller owns it and keeps it alive until remember().
    std::unique_ptr<engine::WindowTarget> open();
    // Notes where the window is; call after every frame.
    void track();
    // Keeps the last noted settings in the state folder.
    void remember();

  private:
    WindowSettings settings_;
    bool keeps_ = true;                       // only the first copy keeps where its window was
    engine::WindowTarget* window_ = nullptr;  // owned by the application
};
