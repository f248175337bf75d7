#include "DesktopWindow.h"

#include <algorithm>
#include <vector>

#include "app/ZBAppDelegate.h"

engine::WindowTarget::Placement DesktopWindow::firstPlacement(int usableHeight) {
    engine::WindowTarget::Placement p;
    // A usable height of 800 gives 720; 500 would give 420 and is raised to 480, so the minimum
    // wins even where the window no longer fits.
    p.height = std::max(kMinHeight, std::min(kMaxFirstHeight, usableHeight - kFrameAllowance));
    p.width = int(p.height * ZBAppDelegate::kDesignWidth / ZBAppDelegate::kDesignHeight);
    return p;
}

engine::WindowTarget::Placement DesktopWindow::fitInto(
    engine::WindowTarget::Placement p, const engine::WindowTarget::Placement& area) {
    using Placement = engine::WindowTarget::Placement;
    p.width = std::max(kMinWidth, std::min(p.width, area.width));
    p.height = std::max(kMinHeight, std::min(p.height, area.height - kTitleBarAllowance));
    if (p.x != Placement::CENTERED)
        p.x = std::max(area.x, std::min(p.x, area.x + area.width - p.width));
    // y is the top of the window's inside: its title bar is above it.
    if (p.y != Placement::CENTERED)
        p.y = std::max(area.y, std::min(p.y, area.y + area.height - p.height));
    return p;
}

engine::WindowTarget::Placement DesktopWindow::cascade(engine::WindowTarget::Placement first,
                                                       const engine::WindowTarget::Placement& area,
                                                       int slot) {
    using Placement = engine::WindowTarget::Placement;
    if (slot <= 0) return first;
    Placement p = fitInto(first, area);
    if (p.x == Placement::CENTERED) p.x = area.x + (area.width - p.width) / 2;
    if (p.y == Placement::CENTERED) p.y = area.y + (area.height - p.height) / 2;
    // Beside the first window, right then left, where the screen has room;
    // the copies after those cascade from it.
    std::vector<int> beside;
    const int gap = kCascadeStep / 2;
    if (p.x + 2 * p.width + gap <= area.x + area.width) beside.push_back(p.x + p.width + gap);
    if (p.x - p.width - gap >= area.x) beside.push_back(p.x - p.width - gap);
    if (static_cast<size_t>(slot) <= beside.size()) {
        p.x = beside[slot - 1];
        return p;
    }
    const int steps = slot - static_cast<int>(beside.size());
    const int roomX = std::max(1, area.width - p.width),
              roomY = std::max(1, area.height - p.height);
    p.x = area.x + (p.x - area.x + steps * kCascadeStep) % roomX;
    p.y = area.y + (p.y - area.y + steps * kCascadeStep) % roomY;
    return p;
}

DesktopWindow::DesktopWindow(const LaunchOptions& options, std::optional<WindowSettings> kept,
                             int slot)
    : keeps_(slot == 0) {
    engine::WindowTarget::Placement area;
    const bool known = engine::WindowTarget::getUsableDisplayArea(&area);
    const int usableWidth = area.width, usableHeight = area.height;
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
    if (options.windowWidth > 0 && options.windowHeight > 0) {
        settings_.placement.width = options.windowWidth;
        settings_.placement.height = options.windowHeight;
    }
    if (options.fullscreen) settings_.fullscreen = true;
    if (known) settings_.placement = fitInto(cascade(settings_.placement, area, slot), area);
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
    if (!window_ || !keeps_) return;
    track();
    settings_.save();
}
