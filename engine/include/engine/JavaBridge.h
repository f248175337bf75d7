// Calls from the native side into static methods of the app's Java activity,
// found by class name, method name and JNI signature. On the phone a JNI
// backend serves them; on the desktop the stand-in for the activity
// registers C++ functions under the same names.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <variant>
#include <vector>

namespace engine {

// What a Java method returns: nothing ("V"), an int ("I") or a String.
using JavaValue = std::variant<std::monostate, int, std::string>;
using JavaArguments = std::vector<std::string>;

class JavaBridge {
  public:
    virtual ~JavaBridge() = default;

    // The backend in use (a JavaMethodRegistry unless replaced).
    static JavaBridge& getInstance();
    static void setInstance(std::unique_ptr<JavaBridge> bridge);

    virtual bool hasStaticMethod(const std::string& className, const std::string& methodName,
                                 const std::string& signature) const = 0;
    // Calls the method with String arguments. Returns false, and does
    // nothing, when no such method exists.
    virtual bool callStaticMethod(const std::string& className, const std::string& methodName,
                                  const std::string& signature, const JavaArguments& arguments,
                                  JavaValue* result) = 0;

    // Typed helpers; false when the method is missing or returns another type.
    bool callStaticVoidMethod(const std::string& className, const std::string& methodName,
                              const std::string& signature, const JavaArguments& arguments = {});
    bool callStaticStringMethod(const std::string& className, const std::string& methodName,
                                const std::string& signature, std::string& out,
                                const JavaArguments& arguments = {});
    bool callStaticIntMethod(const std::string& className, const std::string& methodName,
                             const std::string& signature, int& out,
                             const JavaArguments& arguments = {});
};

// A bridge whose methods are C++ functions registered by name.
class JavaMethodRegistry : public JavaBridge {
  public:
    using Method = std::function<JavaValue(const JavaArguments&)>;

    void registerStaticMethod(const std::string& className, const std::string& methodName,
                              const std::string& signature, Method method);
    void unregisterStaticMethod(const std::string& className, const std::string& methodName,
                                const std::string& signature);
    void clear() { methods_.clear(); }

    bool hasStaticMethod(const std::string& className, const std::string& methodName,
                         const std::string& signature) const override;
    bool callStaticMethod(const std::string& className, const std::string& methodName,
                          const std::string& signature, const JavaArguments& arguments,
                          JavaValue* result) override;

  private:
    using Key = std::tuple<std::string, std::string, std::string>;
    std::map<Key, Method> methods_;
};

}  // namespace engine
