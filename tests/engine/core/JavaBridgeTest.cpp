/*
 * Registers C++ functions under a Java class, method name and JNI signature, calls them through
 * the typed call methods and checks the values that come back. A call succeeds only if all three
 * parts match; otherwise it returns false.
 */
#include <gtest/gtest.h>

#include "engine/JavaBridge.h"

using namespace engine;

TEST(JavaBridgeTest, MethodsAreFoundByClassNameAndSignature) {
    JavaMethodRegistry bridge;
    std::string received;
    // In JNI notation this takes one String and returns void, so the handler gives back an empty
    // JavaValue. Its at(0) would throw if the argument were not passed on.
    bridge.registerStaticMethod("org/zanbeck/App", "openWeb", "(Ljava/lang/String;)V",
                                [&](const JavaArguments& args) {
                                    received = args.at(0);
                                    return JavaValue{};
                                });
    bridge.registerStaticMethod("org/zanbeck/App", "getBTState", "()I",
                                [](const JavaArguments&) { return JavaValue{1}; });
    bridge.registerStaticMethod("org/zanbeck/App", "getMyAddress", "()Ljava/lang/String;",
                                [](const JavaArguments&) { return JavaValue{std::string("AA")}; });

    EXPECT_TRUE(bridge.callStaticVoidMethod("org/zanbeck/App", "openWeb", "(Ljava/lang/String;)V",
                                            {"https://example.org/more"}));
    EXPECT_EQ(received, "https://example.org/more");

    // The starting value differs from the registered 1, so the check below proves that the call
    // wrote its result.
    int state = -1;
    EXPECT_TRUE(bridge.callStaticIntMethod("org/zanbeck/App", "getBTState", "()I", state));
    EXPECT_EQ(state, 1);
    std::string address;
    EXPECT_TRUE(bridge.callStaticStringMethod("org/zanbeck/App", "getMyAddress",
                                              "()Ljava/lang/String;", address));
    EXPECT_EQ(address, "AA");
}

TEST(JavaBridgeTest, LookupsThatFindNothingReportFailure) {
    JavaMethodRegistry bridge;
    bridge.registerStaticMethod("org/zanbeck/App", "start", "()V",
                                [](const JavaArguments&) { return JavaValue{}; });
    EXPECT_FALSE(bridge.hasStaticMethod("org/zanbeck/App", "start", "()I"));  // other signature
    EXPECT_FALSE(bridge.hasStaticMethod("org/zanbeck/Other", "start", "()V"));
    EXPECT_FALSE(bridge.callStaticVoidMethod("org/zanbeck/App", "adPlay", "()V"));
    // A failed call leaves the output as it was, so a caller can preset a default.
    int out = 42;
    EXPECT_FALSE(bridge.callStaticIntMethod("org/zanbeck/App", "start", "()V", out));  // returns V
    EXPECT_EQ(out, 42);
}
