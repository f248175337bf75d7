#include "engine/JavaBridge.h"

namespace engine {

namespace {
std::unique_ptr<JavaBridge>& currentBridge() {
    static std::unique_ptr<JavaBridge> bridge = std::make_unique<JavaMethodRegistry>();
    return bridge;
}
}  // namespace

JavaBridge& JavaBridge::getInstance() {
    return *currentBridge();
}

// Takes ownership and destroys the previous bridge, so a reference from getInstance() must not be
// kept across a swap. Null leaves the current bridge in place, which keeps getInstance() able to
// dereference it.
void JavaBridge::setInstance(std::unique_ptr<JavaBridge> bridge) {
    if (bridge) currentBridge() = std::move(bridge);
}

bool JavaBridge::callStaticVoidMethod(const std::string& className, const std::string& methodName,
                                      const std::string& signature,
                                      const JavaArguments& arguments) {
    // A return value of any type is accepted and dropped; only whether the call took place is
    // reported.
    JavaValue ignored;
    return callStaticMethod(className, methodName, signature, arguments, &ignored);
}

bool JavaBridge::callStaticStringMethod(const std::string& className, const std::string& methodName,
                                        const std::string& signature, std::string& out,
                                        const JavaArguments& arguments) {
    JavaValue value;
    if (!callStaticMethod(className, methodName, signature, arguments, &value)) return false;
    if (auto* text = std::get_if<std::string>(&value)) {
        out = *text;
        return true;
    }
    return false;
}

bool JavaBridge::callStaticIntMethod(const std::string& className, const std::string& methodName,
                                     const std::string& signature, int& out,
                                     const JavaArguments& arguments) {
    JavaValue value;
    if (!callStaticMethod(className, methodName, signature, arguments, &value)) return false;
    if (auto* number = std::get_if<int>(&value)) {
        out = *number;
        return true;
    }
    return false;
}

void JavaMethodRegistry::registerStaticMethod(const std::string& className,
                                              const std::string& methodName,
                                              const std::string& signature, Method method) {
    // Registering the same three strings again replaces the earlier callable.
    methods_[Key(className, methodName, signature)] = std::move(method);
}

void JavaMethodRegistry::unregisterStaticMethod(const std::string& className,
                                                const std::string& methodName,
                                                const std::string& signature) {
    methods_.erase(Key(className, methodName, signature));
}

bool JavaMethodRegistry::hasStaticMethod(const std::string& className,
                                         const std::string& methodName,
                                         const std::string& signature) const {
    return methods_.count(Key(className, methodName, signature)) > 0;
}

bool JavaMethodRegistry::callStaticMethod(const std::string& className,
                                          const std::string& methodName,
                                          const std::string& signature,
                                          const JavaArguments& arguments, JavaValue* result) {
    auto it = methods_.find(Key(className, methodName, signature));
    // An entry that holds an empty callable is treated like a missing one.
    if (it == methods_.end() || !it->second) return false;
    // Copy: the method may re-register itself while it runs.
    Method method = it->second;
    JavaValue value = method(arguments);
    // With a null result the value is dropped; the method has run either way.
    if (result) *result = std::move(value);
    return true;
}

}  // namespace engine
