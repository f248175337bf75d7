// Runs the game on the desktop: the Java side's stand-ins (start-up, web,
// Bluetooth radio), the application object, and a window or the headless
// loop with timed screenshots and quitting.
#pragma once

#include "CommandLine.h"

class DesktopGame {
  public:
    // Headless pictures are at the design resolution unless a size is given.
    static constexpr int kHeadlessWidth = 1080;
    static constexpr int kHeadlessHeight = 1920;

    DesktopGame() = delete;

    // Returns the process exit status: 0, or 1 when the game could not
    // start (no display for a window, or its pictures missing) or a screenshot
    // was not written (each reported on stderr).
    static int run(const LaunchOptions& options);
};
