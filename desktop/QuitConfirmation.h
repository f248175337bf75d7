// The question a player gets when he quits during a game: a window over the
// table with Quit, which ends the program, and Continue, which closes it.
#pragma once

#include <functional>

class ZBPlayLayer;
class ZBWindowLayer;

class QuitConfirmation {
  public:
    // Tag of the Continue button (the window's own button, Quit, is 0).
    static constexpr int kTagKeepPlaying = 1;

    QuitConfirmation() = delete;

    // Opens the question on the table; Quit calls quit. Returns the window,
    // owned by the table.
    static ZBWindowLayer* open(ZBPlayLayer* table, const std::function<void()>& quit);
    static bool isOpen(const ZBPlayLayer* table);
};
