#include "platform/Native.h"

#include "engine/JavaBridge.h"
#include "platform/JavaActivity.h"

namespace {
void callActivity(const char* method, const char* signature, const engine::JavaArguments& args) {
    // A missing method makes the bridge return false: nothing else to do.
    engine::JavaBridge::getInstance().callStaticVoidMethod(zanbeck::kJavaActivityClass, method,
                                                           signature, args);
}
}  // namespace

void Native::start() {
    callActivity("start", "()V", {});
}

void Native::adLoad() {}

void Native::adPlay() {
    callActivity("adPlay", "()V", {});
}

void Native::openWeb(const std::string& url) {
    // The JNI signature has to match the Java method exactly, here one String in and void out;
    // otherwise the lookup fails and no page opens.
    callActivity("openWeb", "(Ljava/lang/String;)V", {url});
}

std::string Native::getSystemFontName() {
    return std::string();
}
