#include "JniStrings.h"

#include <limits>
#include <type_traits>
#include <vector>

#include "JniEnvironment.h"
#include "engine/Utf8.h"

namespace zanbeck::jni {

static_assert(std::is_same_v<jchar, uint16_t>, "a jchar is one UTF-16 code unit");

jstring newJavaString(JNIEnv* env, const std::string& text) {
    const std::vector<uint16_t> units = engine::utf8::toUtf16(text);
    if (units.size() > size_t(std::numeric_limits<jsize>::max())) return nullptr;
    const jchar none = 0;  // an empty vector may have no storage at all
    jstring string = env->NewString(units.empty() ? &none : units.data(), jsize(units.size()));
    if (clearException(env, "a Java string of the text cannot be made")) return nullptr;
    return string;
}

std::string utf8Of(JNIEnv* env, jstring text) {
    if (!text) return std::string();
    const jsize length = env->GetStringLength(text);
    std::vector<uint16_t> units(static_cast<size_t>(length));
    env->GetStringRegion(text, 0, length, units.data());
    if (clearException(env, "a Java string cannot be read")) return std::string();
    return engine::utf8::fromUtf16(units.data(), units.size());
}

}  // namespace zanbeck::jni
