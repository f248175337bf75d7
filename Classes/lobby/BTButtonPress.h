// The lobby's press: the pressed button shrinks to 0.9 at once (so the frame
// of the press already shows it), grows back to full size over 0.1 s, and
// only then does the press act. One press at a time per clock node: a press
// made while one is still pending there is dropped, so a double tap acts
// once.
#pragma once

#include <functional>

namespace engine {
class Node;
}

class BTButtonPress {
  public:
    static constexpr float kPressedScale = 0.9f;
    static constexpr float kGrowSeconds = 0.1f;
    // Tag of the pending press on its clock node.
    static constexpr int kPendingActionTag = 0x4254;

    BTButtonPress() = delete;

    // Animates button and runs action on clock once it has grown back; the
    // clock may be the button itself, or a node that outlives the button's
    // place (a table row may be reused for another entry meanwhile). Returns
    // false, doing nothing, while a press is pending on clock.
    static bool run(engine::Node* button, engine::Node* clock, std::function<void()> action);
    static bool isPending(const engine::Node* clock);
};
