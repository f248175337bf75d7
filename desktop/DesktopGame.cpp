#include "DesktopGame.h"

#include <algorithm>
#include <cstdio>

#include "DesktopActivity.h"
#include "DesktopBluetoothActivity.h"
#include "GameStart.h"
#include "engine/Device.h"
#include "engine/Director.h"
#include "engine/JavaBridge.h"
#include "engine/OffscreenTarget.h"
#include "platform/ZBAppDelegate.h"

namespace {
// Frame times are sums of 1/60 s steps: compare with some slack.
constexpr double kTimeSlack = 1e-6;  // seconds
}  // namespace

int DesktopGame::run(const LaunchOptions& options) {
    auto* registry = dynamic_cast<engine::JavaMethodRegistry*>(&engine::JavaBridge::getInstance());
    if (!registry) {
        std::fprintf(stderr, "zanbeck: the Java side's stand-in cannot be registered\n");
        return 1;
    }
    engine::Device::setLanguageOverride(options.language);
    DesktopActivity activity(*registry);
    radio::DesktopBluetoothActivity bluetooth(*registry, radio::RadioSettings::fromEnvironment());

    std::unique_ptr<ZBAppDelegate> app = zanbeck::appInit();
    if (options.seed) app->setRandomSeed(*options.seed);
    const bool sized = options.windowWidth > 0 && options.windowHeight > 0;
    if (options.headless) {
        auto target =
            engine::OffscreenTarget::create(sized ? options.windowWidth : kHeadlessWidth,
                                            sized ? options.windowHeight : kHeadlessHeight);
        if (!target) return 1;
        app->setTarget(std::move(target));
    } else {
        if (sized) app->setViewSize(options.windowWidth, options.windowHeight);
        app->setFullscreen(options.fullscreen);
    }

    std::vector<LaunchOptions::Screenshot> pending = options.screenshots;
    std::stable_sort(pending.begin(), pending.end(),
                     [](const auto& a, const auto& b) { return a.seconds < b.seconds; });
    bool failed = false;
    double lastTime = 0;
    app->setFrameCallback([&](double time) {
        bluetooth.poll(time - lastTime);
        lastTime = time;
        while (!pending.empty() && pending.front().seconds <= time + kTimeSlack) {
            if (!app->getTarget()->saveScreenshot(pending.front().file)) failed = true;
            pending.erase(pending.begin());
        }
        if (options.quitAfter) return time + kTimeSlack < *options.quitAfter;
        // A headless run is over once it has taken its pictures.
        return !(options.headless && !options.screenshots.empty() && pending.empty());
    });

    const int status =
        app->run(options.headless ? engine::RunMode::Headless : engine::RunMode::Window);
    for (const auto& shot : pending)
        std::fprintf(stderr, "zanbeck: the run ended before %g s: %s not written\n", shot.seconds,
                     shot.file.c_str());
    engine::Director::getInstance()->reset();
    app.reset();
    engine::Device::setLanguageOverride("");
    if (status != 0) return status;
    return failed || !pending.empty() ? 1 : 0;
}
