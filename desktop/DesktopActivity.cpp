#include "DesktopActivity.h"

#include "BrowserLauncher.h"
#include "GameStart.h"

DesktopActivity::DesktopActivity(engine::JavaMethodRegistry& registry, WebOpener opener,
                                 std::function<void()> start)
    : opener_(opener ? std::move(opener)
                     : [](const std::string& url) { BrowserLauncher::open(url); }),
      start_(start ? std::move(start) : zanbeck::gameStart),
      methods_(registry, {
                             {"start", "()V",
                              [this](const engine::JavaArguments&) {
                                  start_();
                                  return engine::JavaValue{};
                              }},
                             {"adPlay", "()V",
                              [](const engine::JavaArguments&) { return engine::JavaValue{}; }},
                             {"openWeb", "(Ljava/lang/String;)V",
                              [this](const engine::JavaArguments& args) {
                                  if (!args.empty()) openWeb(args[0]);
                                  return engine::JavaValue{};
                              }},
                         }) {}

void DesktopActivity::openWeb(const std::string& url) {
    if (BrowserLauncher::isWebAddress(url)) opener_(url);
}
