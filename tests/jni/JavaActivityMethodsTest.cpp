// The activity's methods the library finds when it is loaded are the ones
// the game calls: none missing (it would be looked up on the calling
// thread, where the app's classes may not be seen) and none left over.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <utility>

#include "bluetooth/BluetoothInterface.h"
#include "engine/JavaBridge.h"
#include "platform/JavaActivity.h"
#include "platform/Native.h"

namespace {

using Method = std::pair<std::string, std::string>;

// Writes down every method called, and calls nothing.
class CallRecorder final : public engine::JavaBridge {
  public:
    explicit CallRecorder(std::set<std::string>* classes, std::set<Method>* methods)
        : classes_(classes), methods_(methods) {}
    bool hasStaticMethod(const std::string&, const std::string&,
                         const std::string&) const override {
        return false;
    }
    bool callStaticMethod(const std::string& className, const std::string& methodName,
                          const std::string& signature, const engine::JavaArguments&,
                          engine::JavaValue*) override {
        classes_->insert(className);
        methods_->insert({methodName, signature});
        return false;
    }

  private:
    std::set<std::string>* classes_;
    std::set<Method>* methods_;
};

TEST(JavaActivityMethodsTest, AreExactlyTheMethodsTheGameCalls) {
    std::set<std::string> classes;
    std::set<Method> called;
    engine::JavaBridge::setInstance(std::make_unique<CallRecorder>(&classes, &called));
    BluetoothInterface::openHost();
    BluetoothInterface::openGuest();
    BluetoothInterface::openClose();
    BluetoothInterface::block();
    BluetoothInterface::unblock();
    BluetoothInterface::getServerAddress();
    BluetoothInterface::getMyAddress();
    BluetoothInterface::getBluetoothName();
    BluetoothInterface::setBluetoothName("name");
    BluetoothInterface::connectToServer("address");
    BluetoothInterface::sendToAllBTMessage("message");
    BluetoothInterface::sendToOneBTMessage("message", "address");
    BluetoothInterface::getBTState();
    BluetoothInterface::banish("address");
    BluetoothInterface::getSystemFontNameBT();
    Native::start();
    Native::adLoad();
    Native::adPlay();
    Native::openWeb("https://example.com/more");
    Native::getSystemFontName();
    engine::JavaBridge::setInstance(std::make_unique<engine::JavaMethodRegistry>());

    std::set<Method> listed;
    for (const zanbeck::JavaActivityMethod& method : zanbeck::kJavaActivityMethods)
        EXPECT_TRUE(listed.insert({method.name, method.signature}).second) << method.name;
    EXPECT_EQ(called, listed);
    EXPECT_EQ(classes, std::set<std::string>{zanbeck::kJavaActivityClass});
}

}  // namespace
