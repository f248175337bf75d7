// The native methods of the app's Java activity (kJavaActivityClass),
// declared in Java as
//   static native void gameStart();
//   static native void discoverAvailableServer(String name, String address);
//   static native void discoverUnAvailableServer(String address);
//   static native void connectedToServer(String first, String second);
//   static native void failToConnectToServer(String address);
//   static native void connectedFromClient(String name, String address);
//   static native void disconnected(String name, String address);
//   static native void recievedMessage(String name, String address, String message);
// Each converts its strings on the calling thread and runs the C++ entry
// point of the same name on the engine's main thread: at once when called
// there, at the start of the next frame when called from another thread.
// (A NUL inside a Java string ends the text, as C++ entry points take C
// strings.)
#include <jni.h>

#include <array>
#include <string>
#include <tuple>
#include <utility>

#include "BluetoothNative.h"
#include "GameStart.h"
#include "JniStrings.h"
#include "MainThreadQueue.h"

namespace {
// The Java strings are valid only during the call: they are converted now.
template <size_t N, typename EntryPoint>
void forward(JNIEnv* env, EntryPoint entryPoint, const std::array<jstring, N>& strings) {
    std::array<std::string, N> texts;
    for (size_t i = 0; i < N; ++i) texts[i] = zanbeck::jni::utf8Of(env, strings[i]);
    zanbeck::MainThreadQueue::getInstance().run([entryPoint, texts = std::move(texts)] {
        std::apply([entryPoint](const auto&... text) { entryPoint(text.c_str()...); }, texts);
    });
}
}  // namespace

extern "C" {

JNIEXPORT void JNICALL Java_com_vek_zanbeck_ZanbeckActivity_gameStart(JNIEnv* env, jclass) {
    forward<0>(env, zanbeck::gameStart, {});
}

JNIEXPORT void JNICALL Java_com_vek_zanbeck_ZanbeckActivity_discoverAvailableServer(
    JNIEnv* env, jclass, jstring name, jstring address) {
    forward<2>(env, zanbeck::discoverAvailableServer, {name, address});
}

JNIEXPORT void JNICALL Java_com_vek_zanbeck_ZanbeckActivity_discoverUnAvailableServer(
    JNIEnv* env, jclass, jstring address) {
    forward<1>(env, zanbeck::discoverUnAvailableServer, {address});
}

JNIEXPORT void JNICALL Java_com_vek_zanbeck_ZanbeckActivity_connectedToServer(JNIEnv* env, jclass,
                                                                              jstring first,
                                                                              jstring second) {
    forward<2>(env, zanbeck::connectedToServer, {first, second});
}

JNIEXPORT void JNICALL Java_com_vek_zanbeck_ZanbeckActivity_failToConnectToServer(JNIEnv* env,
                                                                                  jclass,
                                                                                  jstring address) {
    forward<1>(env, zanbeck::failToConnectToServer, {address});
}

JNIEXPORT void JNICALL Java_com_vek_zanbeck_ZanbeckActivity_connectedFromClient(JNIEnv* env, jclass,
                                                                                jstring name,
                                                                                jstring address) {
    forward<2>(env, zanbeck::connectedFromClient, {name, address});
}

JNIEXPORT void JNICALL Java_com_vek_zanbeck_ZanbeckActivity_disconnected(JNIEnv* env, jclass,
                                                                         jstring name,
                                                                         jstring address) {
    forward<2>(env, zanbeck::disconnected, {name, address});
}

JNIEXPORT void JNICALL Java_com_vek_zanbeck_ZanbeckActivity_recievedMessage(JNIEnv* env, jclass,
                                                                            jstring name,
                                                                            jstring address,
                                                                            jstring message) {
    forward<3>(env, zanbeck::recievedMessage, {name, address, message});
}

}  // extern "C"
