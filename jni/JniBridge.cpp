/*
 * Turns a class name, method name and JNI signature into a checked static call on the current
 * thread. The signature is parsed first, because it decides how many string arguments are needed
 * and which kind of JNI call is made. Then the class is found, the method is looked up in it, the
 * arguments become Java strings and the call is made. Steps that can throw are followed by
 * clearException(), since JNI allows hardly any calls while an exception is pending.
 */
#include "JniBridge.h"

#include <optional>
#include <vector>

#include "JniEnvironment.h"
#include "JniStrings.h"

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

// The class as a local reference, or null (nothing pending).
jclass findClass(JNIEnv* env, const std::string& className) {
    jclass found = env->FindClass(className.c_str());
    if (clearException(env)) return nullptr;
    return found;
}

jmethodID findStaticMethod(JNIEnv* env, jclass found, const std::string& methodName,
                           const std::string& signature) {
    jmethodID method = env->GetStaticMethodID(found, methodName.c_str(), signature.c_str());
    if (clearException(env)) return nullptr;
    return method;
}
}  // namespace

bool JniBridge::hasStaticMethod(const std::string& className, const std::string& methodName,
                                const std::string& signature) const {
    JNIEnv* env = getEnv();
    if (!env || !readSignature(signature)) return false;
    LocalRef<jclass> found(env, findClass(env, className));
    return found && findStaticMethod(env, found.get(), methodName, signature);
}

bool JniBridge::callStaticMethod(const std::string& className, const std::string& methodName,
                                 const std::string& signature,
                                 const engine::JavaArguments& arguments,
                                 engine::JavaValue* result) {
    JNIEnv* env = getEnv();
    const std::optional<Signature> parsed = readSignature(signature);
    // The call reads one jvalue for each parameter in the signature, so a shorter argument list
    // would make it read past the array.
    if (!env || !parsed || parsed->stringParameters != arguments.size()) return false;
    LocalRef<jclass> found(env, findClass(env, className));
    if (!found) return false;
    const jmethodID method = findStaticMethod(env, found.get(), methodName, signature);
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

    engine::JavaValue value;
    switch (parsed->result) {
        case ResultType::Void:
            env->CallStaticVoidMethodA(found.get(), method, values.data());
            if (clearException(env)) return false;
            break;
        case ResultType::Int: {
            const jint number = env->CallStaticIntMethodA(found.get(), method, values.data());
            if (clearException(env)) return false;
            value = int(number);
            break;
        }
        case ResultType::String: {
            LocalRef<jobject> text(
                env, env->CallStaticObjectMethodA(found.get(), method, values.data()));
            if (clearException(env)) return false;
            // A null String from Java becomes an empty text here, and the call still counts as
            // made.
            value = utf8Of(env, static_cast<jstring>(text.get()));
            break;
        }
    }
    // Written only after the call succeeded, so on false the caller's value is untouched; null
    // means the result is not wanted.
    if (result) *result = std::move(value);
    return true;
}

}  // namespace zanbeck::jni
