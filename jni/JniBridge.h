// The Java bridge over JNI: static methods of the app's activity class
// (kJavaActivityClass), by method name and JNI signature, called on the
// calling thread's JNIEnv.
//
// The class and the methods the game calls (kJavaActivityMethods) are
// found once, when the library is loaded, through the class loader of the
// app that loads it: a thread the library attaches itself sees only the
// system's classes, so a lookup there would find nothing. Other methods of
// the class are found on their first call and kept; other classes are not
// served.
//
// Signatures take String parameters only and return V, I or String, as
// every method the game calls does; any other signature counts as a
// missing method. A missing class or method, or a Java exception thrown by
// the lookup, the strings or the call, leaves no exception pending (it is
// described in one line on the error stream, or the phone's log) and makes
// the call report false ("nothing happened"), so each operation returns its
// empty result. Every local reference made is deleted before the call
// returns.
#pragma once

#include <jni.h>

#include <map>
#include <mutex>
#include <string>
#include <utility>

#include "engine/JavaBridge.h"

namespace zanbeck::jni {

class JniBridge final : public engine::JavaBridge {
  public:
    // Finds the activity class and its methods with the env of the thread
    // that loads the library. The class is kept (a global reference) for the
    // process's life.
    explicit JniBridge(JNIEnv* env);

    bool hasStaticMethod(const std::string& className, const std::string& methodName,
                         const std::string& signature) const override;
    bool callStaticMethod(const std::string& className, const std::string& methodName,
                          const std::string& signature, const engine::JavaArguments& arguments,
                          engine::JavaValue* result) override;

  private:
    // The method's ID, found now when not found before; null when the
    // class has no such method.
    jmethodID findMethod(JNIEnv* env, const std::string& className, const std::string& methodName,
                         const std::string& signature) const;

    jclass activity_ = nullptr;  // global reference; null when the app has no such class
    mutable std::mutex mutex_;
    // Keyed by name and signature; null for a method looked for in vain.
    mutable std::map<std::pair<std::string, std::string>, jmethodID> methods_;
};

}  // namespace zanbeck::jni
