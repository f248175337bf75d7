/*
 * Passes the platform's system font name on to the screens.
 */
#include "scenes/ZBConstant.h"

#include "platform/Native.h"

std::string ZBConstant::getFont() {
    return Native::getSystemFontName();
}
