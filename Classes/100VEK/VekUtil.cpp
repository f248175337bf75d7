// The parts of VekUtil that need only the engine core; the sprite helpers
// live in VekUtilSprite.cpp with the drawing engine.
#include "VekUtil.h"

#include <chrono>
#include <cstdio>
#include <ctime>

#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/Node.h"
#include "engine/Touch.h"
#include "engine/TouchListener.h"
#include "engine/Utf8.h"

namespace {
constexpr double kPi = 3.14159265358979323846;

template <typename T>
std::string format(const char* pattern, T value) {
    char buffer[64];
    std::snprintf(buffer, sizeof(buffer), pattern, value);
    return buffer;
}
}  // namespace

std::string VekUtil::itos(int value) {
    return format("%d", value);
}
std::string VekUtil::lltos(long long value) {
    return format("%lld", value);
}
std::string VekUtil::ftos(float value) {
    return format("%f", static_cast<double>(value));
}

float VekUtil::radianToDegree(float radians) {
    const float scaled = radians * 180.0f;
    return static_cast<float>(scaled / kPi);
}

float VekUtil::degreeToRadian(float degrees) {
    return static_cast<float>(degrees * kPi / 180.0);
}

float VekUtil::normalizeAngle(float degrees) {
    while (degrees > 180.0f) degrees -= 360.0f;
    while (degrees < -180.0f) degrees += 360.0f;
    return degrees;
}

std::vector<std::string> VekUtil::divideToken(const std::string& text,
                                              const std::string& delimiter) {
    std::vector<std::string> pieces;
    if (text.empty() || delimiter.empty()) {
        if (!text.empty()) pieces.push_back(text);
        return pieces;
    }
    const char separator = delimiter[0];
    size_t start = 0;
    while (true) {
        size_t found = text.find(separator, start);
        if (found == std::string::npos) {
            if (start < text.size()) pieces.push_back(text.substr(start));
            return pieces;
        }
        pieces.push_back(text.substr(start, found - start));
        start = found + 1;
    }
}

std::string VekUtil::getShownName(const std::string& name, const std::string& placeholder) {
    std::string shown = engine::utf8::printable(name);
    if (engine::utf8::length(shown) > kMostNameCharacters) {
        shown = engine::utf8::prefix(shown, kMostNameCharacters - 1);
        while (!shown.empty() && shown.back() == ' ') shown.pop_back();
        shown += "\u2026";
    }
    return shown.empty() ? placeholder : shown;
}

void VekUtil::fitWidth(engine::Node* node, float width) {
    const float natural = node ? node->getContentSize().width : 0;
    if (natural > width && width > 0) node->setScale(width / natural);
}

bool VekUtil::equals(const std::string& a, const std::string& b) {
    return a.size() == b.size() && a.compare(b) == 0;
}

int64_t VekUtil::getMilliSeconds() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

int32_t VekUtil::getCurrentDeviceTime() {
    // The whole seconds of the same clock as getMilliSeconds(), read
    // directly: every wire text is stamped with it.
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return static_cast<int32_t>(now.tv_sec);
}

void VekUtil::sleep(long milliseconds) {
    timespec request{};
    if (milliseconds >= 1000) {
        request.tv_sec = milliseconds / 1000;
        request.tv_nsec = (milliseconds % 1000) * 1000000L;
    } else {
        request.tv_nsec = milliseconds * 1000000L;
    }
    nanosleep(&request, nullptr);  // an interrupted sleep is not resumed
}

void VekUtil::runAfter(float delay, engine::Node* node, std::function<void()> fn) {
    engine::CallAfter::runOn(node, delay, std::move(fn));
}

engine::TouchListener* VekUtil::addTouchEventListener(engine::Node* node,
                                                      std::function<void()> fn) {
    engine::TouchListener* listener = engine::TouchListener::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [node, fn](engine::Touch* touch) {
        if (!node->isVisible()) return false;
        const engine::Vec2 location = touch->getLocation();
        const engine::Size size = node->getBoundingBox().size;
        const engine::Vec2 anchor = node->getAnchorPoint();
        const engine::Vec2 origin = node->convertToWorldSpaceAR(node->getPosition()) -
                                    engine::Vec2(anchor.x * size.width, anchor.y * size.height);
        if (!engine::Rect(origin.x, origin.y, size.width, size.height).containsPoint(location))
            return false;
        if (fn) fn();
        return true;
    };
    engine::Director::getInstance()->getEventDispatcher().addEventListenerWithSceneGraphPriority(
        listener, node);
    return listener;
}
