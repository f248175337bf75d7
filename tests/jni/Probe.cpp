// The JVM tests' view into the game (see Probe.java), built into the tests'
// library libzanbeck_test only, never into libzanbeck.so: the running scene,
// a recorder of the Bluetooth hub's events, and the native side's calls into
// Java run on demand. Texts cross as byte arrays, never through JNI's string
// functions, so the library's own conversions are what the tests judge.
#include <jni.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "bluetooth/BTObserver.h"
#include "bluetooth/BluetoothInterface.h"
#include "bluetooth/VekBluetoothManager.h"
#include "engine/Director.h"
#include "engine/JavaBridge.h"
#include "engine/Scene.h"
#include "platform/JavaActivity.h"
#include "platform/Native.h"
#include "scenes/ZBPlayLayer.h"
#include "scenes/ZBTopLayer.h"
#include "scenes/ZBWindowLayer.h"

namespace {
constexpr char kSeparator = '\x1F';

// Copies the Java bytes into a string of the same length, zero bytes included. A null array gives
// an empty string, and an empty array copies nothing.
std::string bytesOf(JNIEnv* env, jbyteArray array) {
    if (!array) return std::string();
    std::string bytes(size_t(env->GetArrayLength(array)), '\0');
    env->GetByteArrayRegion(array, 0, jsize(bytes.size()), reinterpret_cast<jbyte*>(&bytes[0]));
    return bytes;
}

// Returns a new local reference, which a caller in a loop has to delete itself. The length comes
// from the string's size, so a zero byte inside the text does not cut it short.
jbyteArray byteArray(JNIEnv* env, const std::string& bytes) {
    jbyteArray array = env->NewByteArray(jsize(bytes.size()));
    env->SetByteArrayRegion(array, 0, jsize(bytes.size()),
                            reinterpret_cast<const jbyte*>(bytes.data()));
    return array;
}

// ASCII names from the tests: JNI's own conversion is exact for them.
std::string asciiOf(JNIEnv* env, jstring text) {
    const char* chars = env->GetStringUTFChars(text, nullptr);
    // The characters are copied before the release, after which chars may no longer be read.
    std::string result = chars ? chars : "";
    env->ReleaseStringUTFChars(text, chars);
    return result;
}

// Writes every event down with the thread it came on.
class HubRecorder final : public BTObserver {
  public:
    // Events are tagged by comparing their thread with this id, so it has to be the id of the
    // thread the tests treat as the main one.
    explicit HubRecorder(std::thread::id mainThread) : mainThread_(mainThread) {}

    void onDiscoverAvailableServer(const std::string& name, const std::string& address) override {
        note({"onDiscoverAvailableServer", name, address});
    }
    void onDiscoverUnAvailableServer(const std::string& address) override {
        note({"onDiscoverUnAvailableServer", address});
    }
    void onConnectedToServer(const std::string& first, const std::string& second) override {
        note({"onConnectedToServer", first, second});
    }
    void onConnectedFromClient(const std::string& name, const std::string& address) override {
        note({"onConnectedFromClient", name, address});
    }
    void onFailToConnectToServer(const std::string& address) override {
        note({"onFailToConnectToServer", address});
    }
    void onDisconnected(const std::string& name, const std::string& address) override {
        note({"onDisconnected", name, address});
    }
    void onRecievedMessage(const std::string& name, const std::string& address,
                           const std::string& message) override {
        note({"onRecievedMessage", name, address, message});
    }
    void onError() override { note({"onError"}); }

    // Swaps the list out under the lock, so each event is handed over once and recording goes on
    // with an empty list.
    std::vector<std::string> take() {
        std::lock_guard<std::mutex> lock(mutex_);
        std::vector<std::string> taken;
        taken.swap(events_);
        return taken;
    }

  private:
    // Joins the fields with the byte 0x1F and adds the thread tag as the last field: onError on
    // the main thread becomes onError, 0x1F, main. The fields come by value so that the tag can be
    // appended.
    void note(std::vector<std::string> fields) {
        fields.push_back(std::this_thread::get_id() == mainThread_ ? "main" : "other");
        std::string event;
        // The separator depends on the text so far being non-empty. The first field is the event's
        // name, so an empty device name or address after it still keeps its own place.
        for (const std::string& field : fields) event += (event.empty() ? "" : "\x1F") + field;
        // Locked only for the append, as the joining above touches nothing but locals and the
        // constant id.
        std::lock_guard<std::mutex> lock(mutex_);
        events_.push_back(event);
    }

    const std::thread::id mainThread_;
    std::mutex mutex_;
    // Guarded by mutex_, since events may be noted on one thread while another takes them.
    std::vector<std::string> events_;
};

// Null until observeHub makes it. It then stays for the rest of the process, because the hub has
// it registered as an observer.
HubRecorder* recorder = nullptr;

// Each operation with its text argument; the result as text.
using Operation = std::function<std::string(const std::string&)>;
// Built on the first call and shared afterwards. Calls that return nothing use the comma operator
// to yield an empty text, so that every entry fits the one Operation signature and runOperation
// needs no special cases.
const std::map<std::string, Operation>& operations() {
    static const std::map<std::string, Operation> table = {
        {"openHost", [](const std::string&) { return BluetoothInterface::openHost(), ""; }},
        {"openGuest", [](const std::string&) { return BluetoothInterface::openGuest(), ""; }},
        {"openClose", [](const std::string&) { return BluetoothInterface::openClose(), ""; }},
        {"block", [](const std::string&) { return BluetoothInterface::block(), ""; }},
        {"unblock", [](const std::string&) { return BluetoothInterface::unblock(), ""; }},
        {"getServerAddress",
         [](const std::string&) { return BluetoothInterface::getServerAddress(); }},
        {"getMyAddress", [](const std::string&) { return BluetoothInterface::getMyAddress(); }},
        {"getBluetoothName",
         [](const std::string&) { return BluetoothInterface::getBluetoothName(); }},
        {"setBluetoothName",
         [](const std::string& text) { return BluetoothInterface::setBluetoothName(text), ""; }},
        {"connectToServer",
         [](const std::string& text) { return BluetoothInterface::connectToServer(text), ""; }},
        {"sendToAllBTMessage",
         [](const std::string& text) { return BluetoothInterface::sendToAllBTMessage(text), ""; }},
        {"sendToOneBTMessage",
         [](const std::string& text) {
             // An operation carries a single text, which is the message here, so the receiver's
             // address is fixed.
             return BluetoothInterface::sendToOneBTMessage(text, "00:11:22:33:44:55"), "";
         }},
        {"getBTState",
         [](const std::string&) { return std::to_string(BluetoothInterface::getBTState()); }},
        {"banish", [](const std::string& text) { return BluetoothInterface::banish(text), ""; }},
        {"getSystemFontNameBT",
         [](const std::string&) { return BluetoothInterface::getSystemFontNameBT(); }},
        {"start", [](const std::string&) { return Native::start(), ""; }},
        {"adLoad", [](const std::string&) { return Native::adLoad(), ""; }},
        {"adPlay", [](const std::string&) { return Native::adPlay(), ""; }},
        {"openWeb", [](const std::string& text) { return Native::openWeb(text), ""; }},
        {"getSystemFontName", [](const std::string&) { return Native::getSystemFontName(); }},
    };
    return table;
}

// An unknown name comes back as a text of its own, so a misspelt operation shows up in the
// caller's comparison instead of looking like an empty result.
std::string runOperation(const std::string& name, const std::string& argument) {
    const auto it = operations().find(name);
    return it == operations().end() ? std::string("no such operation") : it->second(argument);
}

// Names the running scene by the layers found in it: none, title, play or other, with ",window"
// added when a window layer is open. A play layer that holds a window gives "play,window".
std::string sceneName() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return "none";
    std::string kind = "other";
    bool window = false;
    for (engine::Node* child : scene->getChildren()) {
        // Each match overwrites kind, so if both layers are present the later child decides.
        if (dynamic_cast<ZBTopLayer*>(child)) kind = "title";
        if (dynamic_cast<ZBPlayLayer*>(child)) kind = "play";
        if (dynamic_cast<ZBWindowLayer*>(child)) window = true;
        // A window may hang on the scene itself or on one of its layers, so the search goes one
        // level down. Windows nested deeper are not found.
        for (engine::Node* grandchild : child->getChildren())
            if (dynamic_cast<ZBWindowLayer*>(grandchild)) window = true;
    }
    return window ? kind + ",window" : kind;
}
}  // namespace

extern "C" {

JNIEXPORT jstring JNICALL Java_com_vek_zanbeck_test_Probe_scene(JNIEnv* env, jclass) {
    return env->NewStringUTF(sceneName().c_str());
}

JNIEXPORT void JNICALL Java_com_vek_zanbeck_test_Probe_seed(JNIEnv*, jclass, jlong seed) {
    // Seeds the process-wide generator behind lrand48, so every user of it shares the sequence
    // that starts here.
    srand48(long(seed));
}

JNIEXPORT void JNICALL Java_com_vek_zanbeck_test_Probe_observeHub(JNIEnv*, jclass) {
    // Repeated calls keep the first recorder and its thread id. The first call therefore has to
    // come from the thread whose events should be tagged main.
    if (recorder) return;
    recorder = new HubRecorder(std::this_thread::get_id());
    VekBluetoothManager::sharedBluetoothManager()->registBTObserver(recorder);
}

JNIEXPORT jobjectArray JNICALL Java_com_vek_zanbeck_test_Probe_takeHubEvents(JNIEnv* env, jclass) {
    // Before observeHub this yields an empty array, not null. Taking the events also clears them,
    // so a second call returns only what arrived in between.
    const std::vector<std::string> events =
        recorder ? recorder->take() : std::vector<std::string>();
    jclass bytesClass = env->FindClass("[B");
    jobjectArray array = env->NewObjectArray(jsize(events.size()), bytesClass, nullptr);
    for (size_t i = 0; i < events.size(); ++i) {
        jbyteArray event = byteArray(env, events[i]);
        env->SetObjectArrayElement(array, jsize(i), event);
        // The array now holds the event, so the local reference can go. Without this a long list
        // would use up one local reference per event until the method returns.
        env->DeleteLocalRef(event);
    }
    env->DeleteLocalRef(bytesClass);
    return array;
}

JNIEXPORT jbyteArray JNICALL Java_com_vek_zanbeck_test_Probe_call(JNIEnv* env, jclass,
                                                                  jstring operation,
                                                                  jbyteArray argument) {
    // Only the operation's name crosses as a Java string; its argument and result stay raw bytes.
    // A null argument reaches the operation as an empty text.
    return byteArray(env, runOperation(asciiOf(env, operation), bytesOf(env, argument)));
}

JNIEXPORT jboolean JNICALL Java_com_vek_zanbeck_test_Probe_bridge(JNIEnv* env, jclass,
                                                                  jstring className, jstring method,
                                                                  jstring signature,
                                                                  jobjectArray arguments) {
    engine::JavaArguments texts;
    // A null array counts as no arguments. Each element is read as an ASCII string and its local
    // reference dropped within the same pass.
    for (jsize i = 0; arguments && i < env->GetArrayLength(arguments); ++i) {
        auto text = static_cast<jstring>(env->GetObjectArrayElement(arguments, i));
        texts.push_back(asciiOf(env, text));
        env->DeleteLocalRef(text);
    }
    engine::JavaValue ignored;
    // Reports only whether the call went through; the value the Java method returned is thrown
    // away.
    return engine::JavaBridge::getInstance().callStaticMethod(
               asciiOf(env, className), asciiOf(env, method), asciiOf(env, signature), texts,
               &ignored)
               ? JNI_TRUE
               : JNI_FALSE;
}

// Returns how many rounds read the name back intact and found the state at none, so a full pass
// equals rounds. All rounds run inside one native call, during which the JVM frees no local
// references by itself, so any left behind by the library would pile up.
JNIEXPORT jint JNICALL Java_com_vek_zanbeck_test_Probe_repeatCalls(JNIEnv*, jclass, jint rounds) {
    jint done = 0;
    for (jint i = 0; i < rounds; ++i) {
        // The name holds a three-byte UTF-8 character, so the comparison below covers the text
        // conversion in both directions and not just ASCII.
        BluetoothInterface::setBluetoothName("Tablet \xED\x95\x9C");
        const bool named = BluetoothInterface::getBluetoothName() == "Tablet \xED\x95\x9C";
        const bool idle = BluetoothInterface::getBTState() == BluetoothInterface::kStateNone;
        BluetoothInterface::sendToAllBTMessage("{\"server_code\":7}");
        if (named && idle) ++done;
    }
    return done;
}

JNIEXPORT jbyteArray JNICALL Java_com_vek_zanbeck_test_Probe_callFromNativeThread(JNIEnv* env,
                                                                                  jclass) {
    std::string name;
    // A plain C++ thread starts out unattached to the JVM, so the library has to get a JNIEnv for
    // it on its own. The caller's env is valid only on its own thread and is used again after the
    // join, when name is complete.
    std::thread([&name] { name = BluetoothInterface::getBluetoothName(); }).join();
    return byteArray(env, name);
}

}  // extern "C"
