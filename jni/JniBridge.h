// The Java bridge over JNI: static methods of Java classes found by class
// name, method name and JNI signature in the virtual machine that loaded
// the library, and called on the calling thread's JNIEnv.
//
// Signatures take String parameters only and return V, I or String, as
// every method the game calls does; any other signature counts as a
// missing method. A missing class or method, or a Java exception thrown by
// the lookup, the strings or the call, leaves no exception pending and
// makes the call report false ("nothing happened"), so each operation
// returns its empty result. Every local reference made is deleted before
// the call returns.
#pragma once

#include "engine/JavaBridge.h"

namespace zanbeck::jni {

class JniBridge final : public engine::JavaBridge {
  public:
    bool hasStaticMethod(const std::string& className, const std::string& methodName,
                         const std::string& signature) const override;
    bool callStaticMethod(const std::string& className, const std::string& methodName,
                          const std::string& signature, const engine::JavaArguments& arguments,
                          engine::JavaValue* result) override;
};

}  // namespace zanbeck::jni
