// The keys shown on the screen: a small key cap under every control a key
// presses now,
// and a frame around the choose-first card chosen with Left or Right. They
// are drawn over everything on the running scene and follow it after every
// frame: a control a tap cannot reach shows no key.
#pragma once

#include <string>
#include <vector>

#include "DesktopKeys.h"

namespace engine {
class Node;
}  // namespace engine

class KeyHints {
  public:
    // The hints are those of the keys' table; the keys are not owned and
    // must outlive this.
    explicit KeyHints(const DesktopKeys& keys);

    // Shows the hints of the controls reachable now and hides the others.
    void update();

    // The node holding the hints on the running scene, or null before the
    // first update on it.
    static engine::Node* overlay();

  private:
    struct Hint {
        ScreenControls::Control control;
        std::string text;
    };

    const DesktopKeys& keys;
    std::vector<Hint> hints;  // one a control: the first binding naming it
};
