/*
 * Settles the window's settings in the constructor, opens the window with them, then copies the
 * live window's state back into them. open() must succeed before track() or remember() has an
 * effect, since both return while window_ is null.
 */
#include "DesktopWindow.h"

#include <algorithm>

#include "platform/ZBAppDelegate.h"

engine::WindowTarget::Placement DesktopWindow::firstPlacement(int usableHeight) {
    engine::WindowTarget::Placement p;
    // A usable height of 800 gives 720; 500 would give 420 and is raised to 480, so the minimum
    // wins even where the window no longer fits.
    p.height = std::max(kMinHeight, std::min(kMaxFirstHeight, usableHeight - kFrameAllowance));
    p.width = int(p.height * ZBAppDelegate::kDesignWidth / ZBAppDelegate::kDesignHeight);
    return p;
}

DesktopWindow::DesktopWindow(const LaunchOptions& options, std::optional<WindowSettings> kept) {
    int usableWidth = 0, usableHeight = 0;
    const bool known = engine::WindowTarget::getUsableDisplaySize(&usableWidth, &usableHeight);
    // A kept size the screen cannot hold (the screen changed) starts afresh.
    if (kept && known &&
        (kept->placement.width > usableWidth || kept->placement.height > usableHeight))
        kept.reset();
    if (kept) {
        settings_ = *kept;
    } else if (known) {
        settings_.placement = firstPlacement(usableHeight);
    } else {
        settings_.placement.width = kFallbackWidth;
        settings_.placement.height = kFallbackHeight;
    }
    // Both sizes must be positive to count; one alone is ignored.
    if (options.windowWidth > 0 && options.windowHeight > 0) {
        settings_.placement.width = options.windowWidth;
        settings_.placement.height = options.windowHeight;
    }
    // The option only switches fullscreen on; without it a kept fullscreen stays.
    if (options.fullscreen) settings_.fullscreen = true;
}

std::unique_ptr<engine::WindowTarget> DesktopWindow::open() {
    std::unique_ptr<engine::WindowTarget> window =
        engine::WindowTarget::create(ZBAppDelegate::kViewName, settings_.placement);
    if (!window) return nullptr;
    window->setMinimumSize(kMinWidth, kMinHeight);
    window->setIcon(kIcon);
    if (settings_.fullscreen) window->setFullscreen(true);
    window_ = window.get();
    return window;
}

void DesktopWindow::track() {
    if (!window_) return;
    settings_.fullscreen = window_->isFullscreen();
    // Fullscreen covers the screen: the window's own place is the one before.
    if (!settings_.fullscreen) settings_.placement = window_->getPlacement();
}

void DesktopWindow::remember() {
    if (!window_) return;
    // Reads the window one last time, so it must still exist here.
    track();
    settings_.save();
}
