// Pictures of the Bluetooth lobby (the "bluetooth/" folder): a dark teal
// room with the game's cream-and-gold buttons.
#pragma once

#include <cairo.h>

namespace art {

void drawLobbyBackground(cairo_t* cr, int w, int h);
void drawNamePlate(cairo_t* cr, int w, int h);
void drawEditField(cairo_t* cr, int w, int h);  // nine-slice behind the name
void drawHostRow(cairo_t* cr, int w, int h);    // one found host
void drawMemberRow(cairo_t* cr, int w, int h);  // one member of the room
void drawHostListFrame(cairo_t* cr, int w, int h);
void drawPopup(cairo_t* cr, int w, int h);
void drawOutButton(cairo_t* cr, int w, int h);    // leave / send away / close list
void drawCloseButton(cairo_t* cr, int w, int h);  // leaves the lobby

}  // namespace art
