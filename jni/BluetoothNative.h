// The native methods of the app's Java activity that report Bluetooth
// events. The phone's JNI wrappers convert their Java strings to UTF-8 and
// call these; the desktop radio calls them directly. Each hands the event to
// the Bluetooth hub. Main thread only; a null text reads as empty.
#pragma once

namespace zanbeck {

void discoverAvailableServer(const char* name, const char* address);
void discoverUnAvailableServer(const char* address);
void connectedToServer(const char* first, const char* second);
void failToConnectToServer(const char* address);
void connectedFromClient(const char* name, const char* address);
void disconnected(const char* name, const char* address);
void recievedMessage(const char* name, const char* address, const char* message);

}  // namespace zanbeck
