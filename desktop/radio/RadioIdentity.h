// Who a radio is to its peers: its device address, in the usual six-byte
// hexadecimal form, and its device name, kept in a file of the user's
// configuration folder.
#pragma once

#include <cstddef>
#include <string>

#include "RadioFrame.h"  // kMaxNameBytes, kAddressLength

namespace radio {

// "XX:XX:XX:XX:XX:XX" with upper-case hexadecimal digits.
bool isDeviceAddress(const std::string& text);
// A new random, locally administered unicast address, drawn from the
// system's entropy (never from the game's random generator).
std::string makeDeviceAddress();

// Valid UTF-8 without control characters, at most kMaxNameBytes.
bool isDeviceName(const std::string& text);
// The closest device name: invalid bytes and control characters become
// "?", and the text is cut at a character boundary to kMaxNameBytes.
std::string sanitizeDeviceName(const std::string& text);
// $XDG_CONFIG_HOME/zanbeck/bluetooth-name, or ~/.config/zanbeck/... when
// that is unset; empty when neither folder is known.
std::string defaultNameFile();
// The name kept in file, sanitised; empty when there is none. Only a
// regular file of a few kilobytes is read, without blocking; anything else
// there gives empty and one line on stderr.
std::string loadDeviceName(const std::string& file);
// Replaces the file's content with the name (folders made as needed,
// private to the user). False when it cannot be written.
bool saveDeviceName(const std::string& file, const std::string& name);
// This computer's host name, as a device name.
std::string hostDeviceName();
// The name of a device that has none kept: the host name and the last four
// digits of the device address ("kitchen-3F2A"), so that copies on one
// computer tell apart.
std::string defaultDeviceName(const std::string& address);
// The name followed by the last four digits of the address ("Ann-3F2A"),
// cut to stay a device name; the name alone for a malformed address.
std::string nameWithAddress(const std::string& name, const std::string& address);

}  // namespace radio
