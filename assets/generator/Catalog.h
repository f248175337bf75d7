// The list of every picture the game loads: file name, pixel size, how it
// is drawn and where the contact sheet groups it.
#pragma once

#include <cairo.h>

#include <functional>
#include <string>
#include <vector>

namespace art {

enum class Group { Cards, Table, Lobby, Effects };

struct Picture {
    std::string file;  // path below the asset folder, e.g. "bluetooth/x.png"
    int width;
    int height;
    Group group;
    std::function<void(cairo_t*, int width, int height)> draw;
};

// Every picture, in contact-sheet order.
const std::vector<Picture>& pictures();

}  // namespace art
