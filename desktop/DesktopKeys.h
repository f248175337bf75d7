// The desktop's keys: one table of what each key does. Most press a button
// of the running scene, the same tap a finger or the mouse would make
// (through ScreenControls); a few act on the program itself (quitting).
// To add a key, add a row to the table in the constructor.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ScreenControls.h"

namespace engine {
struct KeyPress;
}  // namespace engine

class ZBSound;

class DesktopKeys {
  public:
    using Control = ScreenControls::Control;
    // What a key does; true when it did something.
    using Action = std::function<bool()>;

    struct Binding {
        std::vector<std::string> keys;  // engine key names ("Return", "Ctrl+Q")
        Action action;                  // none: done by the window itself (F11)
        const char* what;               // for --help and the README
        bool repeats = false;           // acts again while the key is held
        // The controls that show this key as a small hint, and its text.
        std::vector<Control> hintOn = {};
        const char* hint = nullptr;
    };

    // quit ends the program; the keys call it for Ctrl+Q (after asking,
    // during a game).
    explicit DesktopKeys(std::function<void()> quit = nullptr);
    // The sound that M switches off and on (not owned; it must outlive the
    // keys while they are used); null where nothing plays, and M does
    // nothing.
    void setSound(ZBSound* sound) { this->sound = sound; }

    const std::vector<Binding>& bindings() const { return rows; }
    // Does what the key stands for; false when the key is not bound, is a
    // repeat of a key that does not repeat, or found nothing to do.
    bool handle(const engine::KeyPress& key);
    // The bindings as lines for --help.
    std::string describe() const;

    // The choose-first card chosen with Left or Right, which Return picks;
    // none until then.
    std::optional<Control> getFocusedCard() const;

    // Presses the first of the controls that a tap can reach.
    static bool pressFirst(const std::vector<Control>& controls);

  private:
    static Binding pressing(std::vector<std::string> keys, std::vector<Control> controls,
                            const char* hint, const char* what, bool repeats = false);
    bool focusCard(Control card);
    bool pickFocusedCard();
    // Steps the bet panel's amount to the target (clamped to its range).
    static bool stepPanel(const std::function<int(const ScreenControls::Panel&)>& target);
    bool quitOrAsk();

    std::vector<Binding> rows;
    std::function<void()> quit;
    ZBSound* sound = nullptr;
    std::optional<Control> focusedCard;
};
