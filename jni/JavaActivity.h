// The app's Java activity: the one class whose static methods the native
// library calls and whose native methods it implements.
#pragma once

namespace zanbeck {

// JNI name of the activity class.
constexpr const char* kJavaActivityClass = "com/vek/zanbeck/ZanbeckActivity";

}  // namespace zanbeck
