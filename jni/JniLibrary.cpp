// What happens when the virtual machine loads the library: the machine is
// kept for every later call, the Java bridge becomes the JNI one, and the
// application object is made (it launches with the first surface).
#include <jni.h>

#include <memory>

#include "JniBridge.h"
#include "JniEnvironment.h"
#include "PhoneSurface.h"

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    zanbeck::jni::setVirtualMachine(vm);
    engine::JavaBridge::setInstance(std::make_unique<zanbeck::jni::JniBridge>());
    zanbeck::PhoneSurface::getInstance().load();
    return zanbeck::jni::kVersion;
}
