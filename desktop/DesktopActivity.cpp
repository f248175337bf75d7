#include "DesktopActivity.h"

#include "BrowserLauncher.h"
#include "GameStart.h"
#include "JavaActivity.h"

namespace {
struct Method {
    const char* name;
    const char* signature;
};
const Method kStart{"start", "()V"};
const Method kAdPlay{"adPlay", "()V"};
const Method kOpenWeb{"openWeb", "(Ljava/lang/String;)V"};
}  // namespace

DesktopActivity::DesktopActivity(engine::JavaMethodRegistry& registry, WebOpener opener)
    : registry_(registry), opener_(std::move(opener)) {
    if (!opener_) opener_ = [](const std::string& url) { BrowserLauncher::open(url); };
    const char* const activity = zanbeck::kJavaActivityClass;
    registry_.registerStaticMethod(activity, kStart.name, kStart.signature,
                                   [](const engine::JavaArguments&) {
                                       zanbeck::gameStart();
                                       return engine::JavaValue{};
                                   });
    registry_.registerStaticMethod(
        activity, kAdPlay.name, kAdPlay.signature,
        [](const engine::JavaArguments&) { return engine::JavaValue{}; });
    registry_.registerStaticMethod(activity, kOpenWeb.name, kOpenWeb.signature,
                                   [this](const engine::JavaArguments& args) {
                                       if (!args.empty()) openWeb(args[0]);
                                       return engine::JavaValue{};
                                   });
}

DesktopActivity::~DesktopActivity() {
    for (const Method& m : {kStart, kAdPlay, kOpenWeb})
        registry_.unregisterStaticMethod(zanbeck::kJavaActivityClass, m.name, m.signature);
}

void DesktopActivity::openWeb(const std::string& url) {
    if (BrowserLauncher::isWebAddress(url)) opener_(url);
}
