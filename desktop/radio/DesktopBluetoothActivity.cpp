/*
 * Joins the game's Java-style calls to the radio in both directions. A call by method name and
 * signature reaches a small function that forwards it to the radio and wraps any result. Events
 * come back through the listener overrides, which pass them to the native entry points during the
 * radio's poll. Those entry points may call registered methods again before they return, so a call
 * can arrive while the radio is still handing out events.
 */
#include "DesktopBluetoothActivity.h"

#include <functional>
#include <string>

#include "BluetoothNative.h"

namespace radio {

namespace {
using engine::JavaArguments;
using engine::JavaValue;

// The first argument of a one-string method; empty when it was not given.
const std::string& firstText(const JavaArguments& args) {
    // Static because the function returns a reference, which must outlive the call when there is
    // no argument.
    static const std::string none;
    return args.empty() ? none : args[0];
}

// A method with no result.
engine::JavaMethodRegistry::Method action(std::function<void(const JavaArguments&)> body) {
    // The body is copied into the returned function, since the registry calls it long after this
    // one has returned. The empty JavaValue stands for a void result.
    return [body](const JavaArguments& args) {
        body(args);
        return JavaValue{};
    };
}

// The activity's Bluetooth methods, answered by the radio.
std::vector<ActivityMethods::Method> bluetoothMethods(DesktopRadio& r) {
    // Each function holds the radio by reference, so the methods must be unregistered before the
    // radio is destroyed. The signature is part of the registered key: a setter taking one string
    // is "(Ljava/lang/String;)V".
    return {
        {"openHost", "()V", action([&r](const JavaArguments&) { r.openHost(); })},
        {"openGuest", "()V", action([&r](const JavaArguments&) { r.openGuest(); })},
        {"openClose", "()V", action([&r](const JavaArguments&) { r.openClose(); })},
        {"block", "()V", action([&r](const JavaArguments&) { r.block(); })},
        {"unblock", "()V", action([&r](const JavaArguments&) { r.unblock(); })},
        {"getServerAddress", "()Ljava/lang/String;",
         [&r](const JavaArguments&) { return JavaValue{r.getServerAddress()}; }},
        {"getMyAddress", "()Ljava/lang/String;",
         [&r](const JavaArguments&) { return JavaValue{r.getMyAddress()}; }},
        {"getBluetoothName", "()Ljava/lang/String;",
         [&r](const JavaArguments&) { return JavaValue{r.getBluetoothName()}; }},
        {"setBluetoothName", "(Ljava/lang/String;)V",
         action([&r](const JavaArguments& a) { r.setBluetoothName(firstText(a)); })},
        {"connectToServer", "(Ljava/lang/String;)V",
         action([&r](const JavaArguments& a) { r.connectToServer(firstText(a)); })},
        {"sendToAllBTMessage", "(Ljava/lang/String;)V",
         action([&r](const JavaArguments& a) { r.sendToAllBTMessage(firstText(a)); })},
        {"getBTState", "()I", [&r](const JavaArguments&) { return JavaValue{r.getBTState()}; }},
    };
}
}  // namespace

// The radio is built first because the methods refer to it. It is handed this object as its
// listener but only stores the reference while being built; the first event comes from poll.
DesktopBluetoothActivity::DesktopBluetoothActivity(engine::JavaMethodRegistry& registry,
                                                   const RadioSettings& settings)
    : radio_(settings, *this), methods_(registry, bluetoothMethods(radio_)) {}

// Members go in reverse order: the methods are unregistered, then the radio closes. Closing
// delivers no events, so no override runs on a half-destroyed object.
DesktopBluetoothActivity::~DesktopBluetoothActivity() = default;

void DesktopBluetoothActivity::discoverAvailableServer(const std::string& name,
                                                       const std::string& address) {
    // Here and in the overrides below, the pointers come from the event's strings and hold only
    // for the length of the call.
    zanbeck::discoverAvailableServer(name.c_str(), address.c_str());
}

void DesktopBluetoothActivity::discoverUnAvailableServer(const std::string& address) {
    zanbeck::discoverUnAvailableServer(address.c_str());
}

void DesktopBluetoothActivity::connectedToServer(const std::string& name,
                                                 const std::string& address) {
    zanbeck::connectedToServer(name.c_str(), address.c_str());
}

void DesktopBluetoothActivity::failToConnectToServer(const std::string& address) {
    zanbeck::failToConnectToServer(address.c_str());
}

void DesktopBluetoothActivity::connectedFromClient(const std::string& name,
                                                   const std::string& address) {
    zanbeck::connectedFromClient(name.c_str(), address.c_str());
}

void DesktopBluetoothActivity::disconnected(const std::string& name, const std::string& address) {
    zanbeck::disconnected(name.c_str(), address.c_str());
}

void DesktopBluetoothActivity::recievedMessage(const std::string& name, const std::string& address,
                                               const std::string& message) {
    zanbeck::recievedMessage(name.c_str(), address.c_str(), message.c_str());
}

}  // namespace radio
