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
    static constexpr const char* kIcon = "zanbeck.png";

    // --window and --fullscreen win over what was kept; a kept size larger
    // than the screen's usable area is dropped.
    DesktopWindow(const LaunchOptions& options, std::optional<WindowSettings> kept);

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
    engine::WindowTarget* window_ = nullptr;  // owned by the application
};
