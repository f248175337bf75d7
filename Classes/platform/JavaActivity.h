// The app's Java activity: the one class whose static methods the native
// library calls and whose native methods it implements.
#pragma once

namespace zanbeck {

// JNI name of the activity class.
constexpr const char* kJavaActivityClass = "com/vek/zanbeck/ZanbeckActivity";

// A static method of the activity: its name and JNI signature.
struct JavaActivityMethod {
    const char* name;
    const char* signature;
};

// Every static method of the activity the library calls: the Bluetooth
// operations, start-up, advertising and the web page. The library finds
// them once, when it is loaded.
constexpr JavaActivityMethod kJavaActivityMethods[] = {
    {"openHost", "()V"},
    {"openGuest", "()V"},
    {"openClose", "()V"},
    {"block", "()V"},
    {"unblock", "()V"},
    {"getServerAddress", "()Ljava/lang/String;"},
    {"getMyAddress", "()Ljava/lang/String;"},
    {"getBluetoothName", "()Ljava/lang/String;"},
    {"setBluetoothName", "(Ljava/lang/String;)V"},
    {"connectToServer", "(Ljava/lang/String;)V"},
    {"sendToAllBTMessage", "(Ljava/lang/String;)V"},
    {"getBTState", "()I"},
    {"start", "()V"},
    {"adPlay", "()V"},
    {"openWeb", "(Ljava/lang/String;)V"},
};

}  // namespace zanbeck
