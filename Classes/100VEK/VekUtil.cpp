#include "100VEK/VekUtil.h"

#include <cassert>
#include <cstdio>
#include <ctime>

#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/Node.h"
#include "engine/SplitText.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"
#include "engine/Touch.h"
#include "engine/TouchListener.h"
#include "engine/Utf8.h"
#include "engine/WallClock.h"

namespace {
constexpr double kPi = 3.14159265358979323846;

template <typename T>
std::string format(const char* pattern, T value) {
    // The longest text is a float near -3.4e38 under "%f": a sign, 39 digits, a point and 6
    // decimals make 47 characters, which fit with the final zero.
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
    // The product is rounded to float before the division in double, so the last digits can differ
    // from a calculation done wholly in double, as in degreeToRadian.
    const float scaled = radians * 180.0f;
    return static_cast<float>(scaled / kPi);
}

float VekUtil::degreeToRadian(float degrees) {
    return static_cast<float>(degrees * kPi / 180.0);
}

// Moves by whole turns until the angle is in range: 540 becomes 180 and stops there, -190 becomes
// 170.
float VekUtil::normalizeAngle(float degrees) {
    while (degrees > 180.0f) degrees -= 360.0f;
    while (degrees < -180.0f) degrees += 360.0f;
    return degrees;
}

std::vector<std::string> VekUtil::divideToken(const std::string& text,
                                              const std::string& delimiter) {
    if (delimiter.empty()) return text.empty() ? std::vector<std::string>() : std::vector{text};
    return engine::splitText(text, delimiter[0]);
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
    return engine::wallclock::milliseconds();
}

int32_t VekUtil::getCurrentDeviceTime() {
    return engine::wallclock::seconds();
}

void VekUtil::sleep(long milliseconds) {
    timespec request{};
    // tv_nsec must stay below one second or nanosleep refuses the request: 1500 ms becomes 1 s and
    // 500,000,000 ns.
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

void VekUtil::changeSpriteImagefile(engine::Sprite* sprite, const std::string& file) {
    if (file.empty()) {
        sprite->setVisible(false);
        return;
    }
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    engine::SpriteFrame* frame = frames->getSpriteFrameByName(file);
    if (!frame) {
        // Quietly: a missing picture leaves the sprite as it was.
        engine::Texture* texture = engine::TextureCache::getInstance()->addImage(file, false);
        if (!texture) return;
        frame = engine::SpriteFrame::createWithTexture(texture);
        if (!frame) return;
        frames->addSpriteFrame(frame, file);
    }
    sprite->setVisible(true);
    sprite->setSpriteFrame(frame);
}

void VekUtil::changeSpriteImagefile(engine::Node* node, int tag, const std::string& file) {
    auto* targetSprite = dynamic_cast<engine::Sprite*>(node->getChildByTag(tag));
    assert(targetSprite != nullptr && "targetSprite!=NULL");
    if (targetSprite) changeSpriteImagefile(targetSprite, file);
}

// The listener keeps node as a bare pointer, so node must be alive whenever a touch reaches it. fn
// runs when the touch begins, not when it is lifted, and the touch is claimed even if fn is empty.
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
