// What happens when the virtual machine loads the library: the machine is
// kept for every later call, the Java bridge becomes the JNI one (finding
// the activity's class and methods now, through the loading app's class
// loader), and the application object is made (it launches with the first
// surface).
#include <jni.h>

#include <memory>

#include "JniBridge.h"
#include "JniEnvironment.h"
#include "PhoneSurface.h"

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    void* env = nullptr;
    if (vm->GetEnv(&env, zanbeck::jni::kVersion) != JNI_OK) return JNI_ERR;
    JNIEnv* loading = static_cast<JNIEnv*>(env);
    zanbeck::jni::setVirtualMachine(vm, loading);
    engine::JavaBridge::setInstance(std::make_unique<zanbeck::jni::JniBridge>(loading));
    zanbeck::PhoneSurface::getInstance().load();
    return zanbeck::jni::kVersion;
}
