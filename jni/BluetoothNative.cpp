/*
 * Copies the C strings of each Bluetooth event into std::string and passes them on, in the same
 * order, to the method of the same name on the shared VekBluetoothManager.
 */
#include "BluetoothNative.h"

#include <string>

#include "bluetooth/VekBluetoothManager.h"

namespace zanbeck {

namespace {
// Constructing a std::string from a null pointer is undefined behaviour, so null is caught first;
// the hub cannot tell it from "".
std::string text(const char* utf8) {
    return utf8 ? std::string(utf8) : std::string();
}
// Asked for on every event, so no pointer to the manager is kept here.
VekBluetoothManager* hub() {
    return VekBluetoothManager::sharedBluetoothManager();
}
}  // namespace

void discoverAvailableServer(const char* name, const char* address) {
    hub()->discoverAvailableServer(text(name), text(address));
}

void discoverUnAvailableServer(const char* address) {
    hub()->discoverUnAvailableServer(text(address));
}

void connectedToServer(const char* first, const char* second) {
    hub()->connectedToServer(text(first), text(second));
}

void failToConnectToServer(const char* address) {
    hub()->failToConnectToServer(text(address));
}

void connectedFromClient(const char* name, const char* address) {
    hub()->connectedFromClient(text(name), text(address));
}

void disconnected(const char* name, const char* address) {
    hub()->disconnected(text(name), text(address));
}

void recievedMessage(const char* name, const char* address, const char* message) {
    hub()->recievedMessage(text(name), text(address), text(message));
}

}  // namespace zanbeck
