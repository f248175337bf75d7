// Texts between the game (UTF-8) and Java (UTF-16). JNI's own "UTF"
// functions speak a modified UTF-8 that differs for characters past U+FFFF
// and for NUL, so the texts go through UTF-16: every valid UTF-8 text
// reaches Java unchanged, a malformed byte arrives as "?", and every Java
// string comes back as valid UTF-8 (an unpaired surrogate as U+FFFD).
#pragma once

#include <jni.h>

#include <string>

namespace zanbeck::jni {

// A new local reference to a Java string; null (the exception cleared)
// when the machine cannot make it.
jstring newJavaString(JNIEnv* env, const std::string& text);
// The string as UTF-8; empty for null.
std::string utf8Of(JNIEnv* env, jstring text);

}  // namespace zanbeck::jni
