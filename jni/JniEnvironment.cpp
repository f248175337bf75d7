#include "JniEnvironment.h"

#include <atomic>
#include <cstdio>

#ifdef __ANDROID__
#include <android/log.h>
#endif

namespace zanbeck::jni {

namespace {
std::atomic<JavaVM*> virtualMachine{nullptr};
// Throwable.toString(), found when the library is loaded.
std::atomic<jmethodID> throwableToString{nullptr};
// The name an attached thread shows in the virtual machine.
char kAttachedThreadName[] = "zanbeck-native";
// The tag of the library's lines in the phone's log.
constexpr const char* kLogTag = "zanbeck";

// Detaches the thread at its end when this library attached it. Java's own
// threads are never attached here, so never detached here either.
struct AttachedThread {
    ~AttachedThread() {
        if (vm) vm->DetachCurrentThread();
    }
    JavaVM* vm = nullptr;
};
thread_local AttachedThread attachedThread;

// The throwable's toString(), on one line; a fixed text when that fails.
std::string describe(JNIEnv* env, jthrowable thrown) {
    std::string text = "an exception that cannot be described";
    const jmethodID toString = throwableToString;
    if (!toString) return text;
    LocalRef<jstring> shown(env, static_cast<jstring>(env->CallObjectMethod(thrown, toString)));
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
        return text;
    }
    if (!shown) return text;
    // Modified UTF-8 is good enough for a log line.
    const char* chars = env->GetStringUTFChars(shown.get(), nullptr);
    if (!chars) {
        env->ExceptionClear();
        return text;
    }
    text = chars;
    env->ReleaseStringUTFChars(shown.get(), chars);
    for (char& c : text) {
        if (c == '\n' || c == '\r') c = ' ';
    }
    return text;
}
}  // namespace

void setVirtualMachine(JavaVM* vm, JNIEnv* env) {
    virtualMachine = vm;
    if (!env) return;
    LocalRef<jclass> throwable(env, env->FindClass("java/lang/Throwable"));
    if (env->ExceptionCheck() || !throwable) {
        env->ExceptionClear();
        return;
    }
    throwableToString = env->GetMethodID(throwable.get(), "toString", "()Ljava/lang/String;");
    if (env->ExceptionCheck()) env->ExceptionClear();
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

bool clearException(JNIEnv* env, const std::string& during) {
    if (!env->ExceptionCheck()) return false;
    LocalRef<jthrowable> thrown(env, env->ExceptionOccurred());
    env->ExceptionClear();
    logLine(during + ": " + (thrown ? describe(env, thrown.get()) : std::string("an exception")));
    return true;
}

void logLine(const std::string& line) {
#ifdef __ANDROID__
    __android_log_write(ANDROID_LOG_WARN, kLogTag, line.c_str());
#else
    std::fprintf(stderr, "%s: %s\n", kLogTag, line.c_str());
#endif
}

}  // namespace zanbeck::jni
