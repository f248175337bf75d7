// The Java virtual machine that loaded the library, and each thread's
// JNIEnv. A thread the machine does not know yet is attached on its first
// call and detached again when it ends.
#pragma once

#include <jni.h>

#include <string>

namespace zanbeck::jni {

// The JNI version the library asks for.
constexpr jint kVersion = JNI_VERSION_1_6;

// Kept from JNI_OnLoad for the process's life (null before). The loading
// thread's env is used to find Throwable's toString once.
void setVirtualMachine(JavaVM* vm, JNIEnv* env);
JavaVM* getVirtualMachine();

// The calling thread's JNIEnv, attaching the thread when needed; null
// when there is no virtual machine or the thread cannot be attached.
JNIEnv* getEnv();

// True when a Java exception is pending: it is described in one line on
// the error stream (the system log on a phone), naming what raised it
// (`during`), and cleared; the call that raised it counts as not made.
bool clearException(JNIEnv* env, const std::string& during);

// Writes one line to the error stream, or to the system log on a phone.
void logLine(const std::string& line);

// A local reference, deleted when this goes out of scope.
template <typename T>
class LocalRef {
  public:
    LocalRef(JNIEnv* env, T ref) : env_(env), ref_(ref) {}
    ~LocalRef() {
        if (ref_) env_->DeleteLocalRef(ref_);
    }
    LocalRef(LocalRef&& other) noexcept : env_(other.env_), ref_(other.ref_) {
        other.ref_ = nullptr;
    }
    LocalRef(const LocalRef&) = delete;
    LocalRef& operator=(const LocalRef&) = delete;
    LocalRef& operator=(LocalRef&&) = delete;

    T get() const { return ref_; }
    explicit operator bool() const { return ref_ != nullptr; }

  private:
    JNIEnv* env_;
    T ref_;
};

}  // namespace zanbeck::jni
