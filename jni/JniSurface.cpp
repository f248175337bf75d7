// The native methods of the app's drawing surface (class
// com/vek/zanbeck/ZanbeckSurface), declared in Java as
//   static native boolean nativeStart(int width, int height, String locale);
//   static native void nativeResize(int width, int height);
//   static native void nativeFrame(double seconds);
//   static native void nativeTouch(int action, int pointerId, float x, float y);
//   static native void nativePause();
//   static native void nativeResume();
// The thread that calls nativeStart is the engine's main thread from then
// on, and nativeFrame counts only there. The other calls may come from any
// thread (touches come on the UI thread): off the main thread they wait for
// the next frame. Sizes and touches are in surface pixels; touch actions
// are MotionEvent's (PhoneSurface).
#include <jni.h>

#include <string>

#include "JniStrings.h"
#include "MainThreadQueue.h"
#include "PhoneSurface.h"

namespace {
zanbeck::PhoneSurface& surface() {
    return zanbeck::PhoneSurface::getInstance();
}
void onMainThread(zanbeck::MainThreadQueue::Task task) {
    zanbeck::MainThreadQueue::getInstance().run(std::move(task));
}
}  // namespace

extern "C" {

JNIEXPORT jboolean JNICALL Java_com_vek_zanbeck_ZanbeckSurface_nativeStart(JNIEnv* env, jclass,
                                                                           jint width, jint height,
                                                                           jstring locale) {
    zanbeck::MainThreadQueue::getInstance().setMainThread();
    return surface().start(width, height, zanbeck::jni::utf8Of(env, locale)) ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT void JNICALL Java_com_vek_zanbeck_ZanbeckSurface_nativeResize(JNIEnv*, jclass, jint width,
                                                                        jint height) {
    onMainThread([width, height] { surface().resize(width, height); });
}

JNIEXPORT void JNICALL Java_com_vek_zanbeck_ZanbeckSurface_nativeFrame(JNIEnv*, jclass,
                                                                       jdouble seconds) {
    if (zanbeck::MainThreadQueue::getInstance().isMainThread()) surface().frame(seconds);
}

JNIEXPORT void JNICALL Java_com_vek_zanbeck_ZanbeckSurface_nativeTouch(JNIEnv*, jclass, jint action,
                                                                       jint pointerId, jfloat x,
                                                                       jfloat y) {
    onMainThread([=] { surface().touch(action, pointerId, x, y); });
}

JNIEXPORT void JNICALL Java_com_vek_zanbeck_ZanbeckSurface_nativePause(JNIEnv*, jclass) {
    onMainThread([] { surface().pause(); });
}

JNIEXPORT void JNICALL Java_com_vek_zanbeck_ZanbeckSurface_nativeResume(JNIEnv*, jclass) {
    onMainThread([] { surface().resume(); });
}

}  // extern "C"
