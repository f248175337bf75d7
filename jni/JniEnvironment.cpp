#include "JniEnvironment.h"

#include <atomic>

namespace zanbeck::jni {

namespace {
std::atomic<JavaVM*> virtualMachine{nullptr};
// The name an attached thread shows in the virtual machine.
char kAttachedThreadName[] = "zanbeck-native";

// Detaches the thread at its end when this library attached it. Java's own
// threads are never attached here, so never detached here either.
struct AttachedThread {
    ~AttachedThread() {
        if (vm) vm->DetachCurrentThread();
    }
    JavaVM* vm = nullptr;
};
thread_local AttachedThread attachedThread;
}  // namespace

void setVirtualMachine(JavaVM* vm) {
    virtualMachine = vm;
}

JavaVM* getVirtualMachine() {
    return virtualMachine;
}

JNIEnv* getEnv() {
    JavaVM* vm = virtualMachine;
    if (!vm) return nullptr;
    void* env = nullptr;
    const jint status = vm->GetEnv(&env, kVersion);
    if (status == JNI_OK) return static_cast<JNIEnv*>(env);
    if (status != JNI_EDETACHED) return nullptr;
    // A daemon: the machine does not wait for a native thread at its end.
    JavaVMAttachArgs args{kVersion, kAttachedThreadName, nullptr};
    JNIEnv* attached = nullptr;
#ifdef __ANDROID__
    const jint result = vm->AttachCurrentThreadAsDaemon(&attached, &args);
#else  // the JDK's header takes a void**
    const jint result = vm->AttachCurrentThreadAsDaemon(reinterpret_cast<void**>(&attached), &args);
#endif
    if (result != JNI_OK) return nullptr;
    attachedThread.vm = vm;
    return attached;
}

bool clearException(JNIEnv* env) {
    if (!env->ExceptionCheck()) return false;
    env->ExceptionClear();
    return true;
}

}  // namespace zanbeck::jni
