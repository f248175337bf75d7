// The native side's calls into the Bluetooth service of the app's Java
// activity: each operation calls one static method of the activity class
// through the engine's Java bridge. When the method cannot be found the
// operation does nothing (getBTState() then reads 2, texts read empty).
#pragma once

#include <string>

class BluetoothInterface {
  public:
    BluetoothInterface() = delete;

    // Native device states (getBTState()).
    static constexpr int kStateHost = 0;
    static constexpr int kStateGuest = 1;
    static constexpr int kStateNone = 2;

    static void openHost();
    static void openGuest();
    static void openClose();
    // On a host: stop admitting further guests / admit them again.
    static void block();
    static void unblock();
    // On a guest: the host's address, empty when not connected.
    static std::string getServerAddress();
    static std::string getMyAddress();
    static std::string getBluetoothName();
    static void setBluetoothName(const std::string& name);
    static void connectToServer(const std::string& address);
    // Delivers the text whole to every connected peer. An empty text is not
    // sent: it carries nothing, and it is what a refused lobby code reads.
    static void sendToAllBTMessage(const std::string& message);
    // A host admits one guest at a time, so this is sendToAllBTMessage; the
    // address is not handed to the Java side.
    static void sendToOneBTMessage(const std::string& message, const std::string& address);
    // kStateHost, kStateGuest or kStateNone, from the Java side's 1, 2, 0.
    static int getBTState();
    // Sends the guest at address away with the banish lobby code.
    static void banish(const std::string& address);
    // The empty name: the platform's default font.
    static std::string getSystemFontNameBT();
};
