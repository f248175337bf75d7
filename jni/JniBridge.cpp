#include "JniBridge.h"

#include <optional>
#include <vector>

#include "JniEnvironment.h"
#include "JniStrings.h"
#include "platform/JavaActivity.h"

namespace zanbeck::jni {

namespace {
constexpr const char* kStringType = "Ljava/lang/String;";

enum class ResultType { Void, Int, String };

struct Signature {
    size_t stringParameters = 0;
    ResultType result = ResultType::Void;
};

// "(" String parameters ")" and V, I or String; none for anything else.
std::optional<Signature> readSignature(const std::string& text) {
    const std::string stringType = kStringType;
    if (text.empty() || text[0] != '(') return std::nullopt;
    Signature signature;
    size_t pos = 1;
    // pos never passes the end of the text, where compare() would throw std::out_of_range: it
    // starts at 1 in a non-empty text and moves only past matched characters. For
    // "(Ljava/lang/String;)V" one match takes it from 1 to 19, where the ")" stands.
    while (text.compare(pos, stringType.size(), stringType) == 0) {
        ++signature.stringParameters;
        pos += stringType.size();
    }
    if (pos >= text.size() || text[pos] != ')') return std::nullopt;
    // The whole rest is compared, so an extra character after the result type, as in ")VI",
    // refuses the signature.
    const std::string result = text.substr(pos + 1);
    if (result == "V") {
        signature.result = ResultType::Void;
    } else if (result == "I") {
        signature.result = ResultType::Int;
    } else if (result == stringType) {
        signature.result = ResultType::String;
    } else {
        return std::nullopt;
    }
    return signature;
}

std::string describeMethod(const std::string& methodName, const std::string& signature) {
    return std::string(kJavaActivityClass) + "." + methodName + signature;
}

jmethodID lookUp(JNIEnv* env, jclass activity, const std::string& methodName,
                 const std::string& signature) {
    const jmethodID method =
        env->GetStaticMethodID(activity, methodName.c_str(), signature.c_str());
    if (clearException(env, "no Java method " + describeMethod(methodName, signature)))
        return nullptr;
    return method;
}
}  // namespace

JniBridge::JniBridge(JNIEnv* env) {
    LocalRef<jclass> found(env, env->FindClass(kJavaActivityClass));
    if (clearException(env, std::string("no Java class ") + kJavaActivityClass) || !found) return;
    activity_ = static_cast<jclass>(env->NewGlobalRef(found.get()));
    if (!activity_) return;
    for (const JavaActivityMethod& method : kJavaActivityMethods) {
        if (!readSignature(method.signature)) continue;
        methods_[{method.name, method.signature}] =
            lookUp(env, activity_, method.name, method.signature);
    }
}

jmethodID JniBridge::findMethod(JNIEnv* env, const std::string& className,
                                const std::string& methodName, const std::string& signature) const {
    if (!activity_ || className != kJavaActivityClass || !readSignature(signature)) return nullptr;
    std::lock_guard<std::mutex> lock(mutex_);
    const auto key = std::make_pair(methodName, signature);
    const auto it = methods_.find(key);
    if (it != methods_.end()) return it->second;
    const jmethodID method = lookUp(env, activity_, methodName, signature);
    methods_.emplace(key, method);
    return method;
}

bool JniBridge::hasStaticMethod(const std::string& className, const std::string& methodName,
                                const std::string& signature) const {
    JNIEnv* env = getEnv();
    return env && findMethod(env, className, methodName, signature);
}

bool JniBridge::callStaticMethod(const std::string& className, const std::string& methodName,
                                 const std::string& signature,
                                 const engine::JavaArguments& arguments,
                                 engine::JavaValue* result) {
    JNIEnv* env = getEnv();
    const std::optional<Signature> parsed = readSignature(signature);
    if (!env || !parsed || parsed->stringParameters != arguments.size()) return false;
    const jmethodID method = findMethod(env, className, methodName, signature);
    if (!method) return false;

    // The strings are deleted with their holders; the jvalues borrow them.
    std::vector<LocalRef<jstring>> strings;
    strings.reserve(arguments.size());
    std::vector<jvalue> values(arguments.size());
    for (size_t i = 0; i < arguments.size(); ++i) {
        strings.emplace_back(env, newJavaString(env, arguments[i]));
        if (!strings.back()) return false;
        values[i].l = strings.back().get();
    }

    const std::string during = "Java method " + describeMethod(methodName, signature);
    engine::JavaValue value;
    switch (parsed->result) {
        case ResultType::Void:
            env->CallStaticVoidMethodA(activity_, method, values.data());
            if (clearException(env, during)) return false;
            break;
        case ResultType::Int: {
            const jint number = env->CallStaticIntMethodA(activity_, method, values.data());
            if (clearException(env, during)) return false;
            value = int(number);
            break;
        }
        case ResultType::String: {
            LocalRef<jobject> text(env,
                                   env->CallStaticObjectMethodA(activity_, method, values.data()));
            if (clearException(env, during)) return false;
            value = utf8Of(env, static_cast<jstring>(text.get()));
            break;
        }
    }
    if (result) *result = std::move(value);
    return true;
}

}  // namespace zanbeck::jni
