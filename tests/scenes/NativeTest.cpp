#include <string>
#include <vector>

#include "SceneTest.h"
#include "platform/JavaActivity.h"
#include "platform/Native.h"

namespace {

using NativeTest = zbtest::SceneTest;

TEST_F(NativeTest, CallsReachTheActivityByNameAndSignature) {
    std::vector<std::string> calls;
    const auto record = [&](const std::string& name) {
        return [&calls, name](const engine::JavaArguments& args) {
            calls.push_back(args.empty() ? name : name + " " + args[0]);
            return engine::JavaValue{};
        };
    };
    const char* const activity = zanbeck::kJavaActivityClass;
    registry().registerStaticMethod(activity, "start", "()V", record("start"));
    registry().registerStaticMethod(activity, "adPlay", "()V", record("adPlay"));
    registry().registerStaticMethod(activity, "openWeb", "(Ljava/lang/String;)V",
                                    record("openWeb"));
    Native::start();
    // No method is registered for this call, and it leaves no entry in the list.
    Native::adLoad();
    Native::adPlay();
    Native::openWeb("https://example.com/more");
    EXPECT_EQ(calls,
              (std::vector<std::string>{"start", "adPlay", "openWeb https://example.com/more"}));
    EXPECT_EQ(Native::getSystemFontName(), "");
}

TEST_F(NativeTest, MissingMethodsDoNothing) {
    // Same names under other signatures do not count.
    int calls = 0;
    // Native::openWeb passes a string, so this version without parameters must not be found.
    registry().registerStaticMethod(zanbeck::kJavaActivityClass, "openWeb", "()V",
                                    [&](const engine::JavaArguments&) {
                                        ++calls;
                                        return engine::JavaValue{};
                                    });
    Native::start();
    Native::adPlay();
    Native::openWeb("https://example.com/more");
    EXPECT_EQ(calls, 0);
}

}  // namespace
