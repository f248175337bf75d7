#include "bluetooth/BluetoothInterface.h"

#include "bluetooth/BluetoothCode.h"
#include "engine/JavaBridge.h"
#include "platform/JavaActivity.h"

namespace {
constexpr const char* kVoid = "()V";
constexpr const char* kStringResult = "()Ljava/lang/String;";
constexpr const char* kStringArgument = "(Ljava/lang/String;)V";
constexpr const char* kIntResult = "()I";

// The Java side's state numbering.
constexpr int kJavaStateHosting = 1;
constexpr int kJavaStateGuest = 2;

void callVoid(const char* method, const char* signature, const engine::JavaArguments& args = {}) {
    engine::JavaBridge::getInstance().callStaticVoidMethod(zanbeck::kJavaActivityClass, method,
                                                           signature, args);
}

std::string callString(const char* method) {
    std::string text;
    // On failure the empty text is returned rather than whatever the call may have left in text.
    if (!engine::JavaBridge::getInstance().callStaticStringMethod(zanbeck::kJavaActivityClass,
                                                                  method, kStringResult, text))
        return std::string();
    return text;
}
}  // namespace

void BluetoothInterface::openHost() {
    callVoid("openHost", kVoid);
}
void BluetoothInterface::openGuest() {
    callVoid("openGuest", kVoid);
}
void BluetoothInterface::openClose() {
    callVoid("openClose", kVoid);
}
void BluetoothInterface::block() {
    callVoid("block", kVoid);
}
void BluetoothInterface::unblock() {
    callVoid("unblock", kVoid);
}

std::string BluetoothInterface::getServerAddress() {
    return callString("getServerAddress");
}
std::string BluetoothInterface::getMyAddress() {
    return callString("getMyAddress");
}
std::string BluetoothInterface::getBluetoothName() {
    return callString("getBluetoothName");
}

void BluetoothInterface::setBluetoothName(const std::string& name) {
    callVoid("setBluetoothName", kStringArgument, {name});
}

void BluetoothInterface::connectToServer(const std::string& address) {
    callVoid("connectToServer", kStringArgument, {address});
}

void BluetoothInterface::sendToAllBTMessage(const std::string& message) {
    if (message.empty()) return;
    callVoid("sendToAllBTMessage", kStringArgument, {message});
}

void BluetoothInterface::sendToOneBTMessage(const std::string& message, const std::string&) {
    sendToAllBTMessage(message);
}

int BluetoothInterface::getBTState() {
    int javaState = 0;
    if (!engine::JavaBridge::getInstance().callStaticIntMethod(zanbeck::kJavaActivityClass,
                                                               "getBTState", kIntResult, javaState))
        return kStateNone;
    // The two sides number the states differently: Java 1 becomes 0 (host), Java 2 becomes 1
    // (guest), and anything else becomes 2.
    if (javaState == kJavaStateHosting) return kStateHost;
    if (javaState == kJavaStateGuest) return kStateGuest;
    return kStateNone;
}

// Sends "15|1001| " and closes nothing here: the guest's lobby ends the link itself when it reads
// the code.
void BluetoothInterface::banish(const std::string& address) {
    sendToOneBTMessage(
        BluetoothCode::makeCode(kTagBluetoothCommandTypeBanish, kTagBluetoothCodeBanish, " "),
        address);
}

std::string BluetoothInterface::getSystemFontNameBT() {
    return std::string();
}
