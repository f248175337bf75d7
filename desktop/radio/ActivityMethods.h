// Static methods of the Java activity class, registered on the Java method
// registry for as long as this object lives: the desktop's stand-ins for the
// activity (start-up and web, Bluetooth) each hold one.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/JavaBridge.h"
#include "platform/JavaActivity.h"

namespace radio {

class ActivityMethods {
  public:
    struct Method {
        const char* name;
        const char* signature;
        engine::JavaMethodRegistry::Method body;
    };

    // Registers every method under the activity class; registry must
    // outlive this object.
    ActivityMethods(engine::JavaMethodRegistry& registry, const std::vector<Method>& methods)
        : registry_(registry) {
        for (const Method& method : methods) {
            registry_.registerStaticMethod(zanbeck::kJavaActivityClass, method.name,
                                           method.signature, method.body);
            registered_.emplace_back(method.name, method.signature);
        }
    }
    ~ActivityMethods() {
        for (const auto& [name, signature] : registered_)
            registry_.unregisterStaticMethod(zanbeck::kJavaActivityClass, name, signature);
    }
    ActivityMethods(const ActivityMethods&) = delete;
    ActivityMethods& operator=(const ActivityMethods&) = delete;

  private:
    engine::JavaMethodRegistry& registry_;
    std::vector<std::pair<std::string, std::string>> registered_;
};

}  // namespace radio
