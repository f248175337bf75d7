// The desktop stand-in for the Java activity's start-up, advertising and web
// methods, registered on the engine's Java method registry:
//   "start" ()V                    the native side is up: shows the title, as
//                                  the phone's activity does once it is ready
//                                  by calling gameStart;
//   "adPlay" ()V                   no advertising on the desktop: nothing;
//   "openWeb" (Ljava/lang/String;)V  opens http and https addresses in the
//                                  browser and refuses anything else.
#pragma once

#include <functional>
#include <string>

#include "ActivityMethods.h"
#include "engine/JavaBridge.h"

class DesktopActivity {
  public:
    // Receives addresses already checked to be http or https.
    using WebOpener = std::function<void(const std::string& url)>;

    // Registers the methods on registry, which must outlive this object. The
    // opener defaults to the user's browser; the start to the native
    // gameStart, a title without the desktop's services.
    explicit DesktopActivity(engine::JavaMethodRegistry& registry, WebOpener opener = {},
                             std::function<void()> start = {});
    // Unregisters them (with methods_).
    DesktopActivity(const DesktopActivity&) = delete;
    DesktopActivity& operator=(const DesktopActivity&) = delete;

  private:
    void openWeb(const std::string& url);

    WebOpener opener_;
    std::function<void()> start_;
    radio::ActivityMethods methods_;  // after the opener "openWeb" calls
};
