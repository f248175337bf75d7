// The desktop's keys: each presses a button of the running scene, the same
// tap a finger or the mouse would make (through ScreenControls).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "ScreenControls.h"

class DesktopKeys {
  public:
    struct Binding {
        std::vector<std::string> keys;  // the engine's key names
        // The first of these that is shown is pressed.
        std::vector<ScreenControls::Control> controls;
        const char* what;  // for --help and the README
        // Run instead of a press, for keys that stand for no button; true
        // when it did something.
        std::function<bool()> action = nullptr;
    };

    DesktopKeys() = delete;

    static const std::vector<Binding>& bindings();
    // Presses what the key stands for; false when the key is not bound or
    // none of its buttons is shown.
    static bool handle(const std::string& keyName);
    // The bindings as lines for --help.
    static std::string describe();
};
