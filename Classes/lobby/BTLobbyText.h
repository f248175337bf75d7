// The lobby's own lines about the room, beside the hub's texts: who left it,
// in the lobby's three languages.
#pragma once

#include <string>

class BTLobbyText {
  public:
    BTLobbyText() = delete;

    // The host went away: the guest is back on the first screen.
    static std::string hostLeft();
    // The guest of the host's room left it (or the link to it was lost).
    static std::string guestLeft(const std::string& name);
    // The host sent this device out of its room.
    static std::string sentAway();
    // What a device whose name shows nothing is called.
    static std::string unnamed();
    // A device's name as the lobby shows it (VekUtil::getShownName).
    static std::string shownName(const std::string& name);
};
