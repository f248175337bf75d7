// The controls a player can press on the running scene, found on its node
// tree, and a press the way a finger makes it: a tap at the control's place
// on the screen, through the engine's touch dispatcher. The built-in
// autoplay player and the desktop keys both press buttons through here.
#pragma once

#include <optional>

#include "engine/Geometry.h"

namespace engine {
class Node;
}  // namespace engine
class BluetoothSetting;
class ZBPlayLayer;
class ZBWindowLayer;

class ScreenControls {
  public:
    enum class Control {
        SingleGame,  // the title's game against the computer
        Help,        // the rules, on the title or the table
        ChooseLeft,  // the choose-first cards, while they can be picked
        ChooseRight,
        Bet,  // the table's bet and fold buttons
        Fold,
        PanelOk,  // the bet panel's buttons, while it shows
        PanelCancel,
        PanelUp,
        PanelDown,
        WindowButton,   // the button of the topmost message window
        WindowDismiss,  // its Continue button where it has one, else its button
        Statistics,     // the title's statistics button, when it has one
        Sound,          // the sound button on the title or the table
        Level,          // the title's level of the computer, when it shows one
        // The Bluetooth lobby.
        BluetoothGame,  // the title's button to the lobby
        LobbyHost,      // the lobby's buttons
        LobbyGuest,
        LobbyStart,
        LobbyClose,
        NameBox,        // the name field (a tap starts editing)
        HostListClose,  // the host list's close button
        HostRow1,       // the host list's rows, from the top, while in view
        HostRow2,
        HostRow3,
        HostRow4,
        OwnRoomRow,    // the button on this device's row of the room
        GuestRoomRow,  // the host's button on its guest's row (send away)
        PopupOk,       // the lobby's confirmation popup
        PopupCancel,
    };

    // What the bet panel shows while it is open.
    struct Panel {
        int amount, min, max;
    };

    ScreenControls() = delete;

    // Whether the control is shown on the running scene and a tap can reach
    // it (not all of it is hidden by a message window, a card or a button
    // drawn over it).
    static bool isReachable(Control control) { return tapPoint(control).has_value(); }
    // Taps the middle of the control; false, with no tap, when it is not
    // reachable.
    static bool press(Control control);

    // The play table on the running scene, or null.
    static ZBPlayLayer* table();
    // The topmost message window on the running scene, or null.
    static ZBWindowLayer* window();
    // The bet panel's amount and range while it shows.
    static std::optional<Panel> panel();
    // The Bluetooth lobby on the running scene, or null.
    static BluetoothSetting* lobby();
    // The members the lobby's room list shows; 0 while it is hidden.
    static int roomRows();

    // The control's node on the running scene while it is shown, or null.
    static engine::Node* locate(Control control);

  private:
    // Where a tap reaches the control, in design points; none when it
    // cannot.
    static std::optional<engine::Vec2> tapPoint(Control control);
};
