// The Java virtual machine that loaded the library, and each thread's
// JNIEnv. A thread the machine does not know yet is attached on its first
// call and detached again when it ends.
#pragma once

#include <jni.h>

namespace zanbeck::jni {

// The JNI version the library asks for.
constexpr jint kVersion = JNI_VERSION_1_6;

// Kept from JNI_OnLoad for the process's life (null before).
void setVirtualMachine(JavaVM* vm);
JavaVM* getVirtualMachine();

// The calling thread's JNIEnv, attaching the thread when needed; null
// when there is no virtual machine or the thread cannot be attached.
JNIEnv* getEnv();

// True (and the exception cleared) when a Java exception is pending: the
// call that raised it counts as not made.
bool clearException(JNIEnv* env);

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
