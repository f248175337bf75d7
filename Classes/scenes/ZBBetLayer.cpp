/*
 * Builds the bet panel and turns slider moves and button presses into one number. The owner sets
 * the range with setMinMax, calls reset to start at the minimum, and shows the panel. Slider
 * events and step buttons both end in refreshLabel, which goes through showAmount to write the
 * amount and its meaning. "OK" hands the same sum, minBet plus the slider's value, to betFunc and
 * then hides the panel; "Cancel" just hides it. The touch listener is attached when the panel
 * enters the stage and detached when it leaves.
 */
#include "scenes/ZBBetLayer.h"

#include "100VEK/VEKMenuItem.h"
#include "100VEK/VekUtil.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/NodeTouch.h"
#include "engine/Slider.h"
#include "engine/Sprite.h"
#include "scenes/ZBConstant.h"
#include "scenes/ZBResource.h"

namespace {
const engine::Color4B kPanelColor(255, 255, 255, 255);
const engine::Size kPanelSize(1080, 650);
constexpr float kAmountFontSize = 64;
const engine::Vec2 kAmountPosition(540, 550);  // left middle of the label
const engine::Vec2 kCoinPosition(480, 550);
constexpr float kMeaningFontSize = 48;
const engine::Vec2 kMeaningPosition(540, 280);  // between the slider and the buttons
constexpr float kCoinScale = 0.6f;
const engine::Vec2 kSliderPosition(540, 400);
constexpr float kSliderScale = 3.0f;
// In force until the first setMinMax replaces it with max - min.
constexpr int kSliderMaximumBeforeRange = 1000;
const char* const kSliderTrack = "sliderTrack.png";
const char* const kSliderThumb = "sliderThumb.png";
const char* const kSliderProgress = "sliderProgress.png";
constexpr int kButtonFontSize = 64;
const engine::Vec2 kCancelPosition(200, 150);
const engine::Vec2 kOkPosition(880, 150);
const engine::Vec2 kStepDownPosition(80, 400);
const engine::Vec2 kStepUpPosition(1000, 400);
constexpr float kStepDownRotation = 180;  // the triangle points right; this one points left
}  // namespace

ZBBetLayer* ZBBetLayer::create() {
    return engine::createAutoreleased<ZBBetLayer>();
}

ZBBetLayer::~ZBBetLayer() {
    // The listener's callback holds this, so it must not stay attached once the panel is gone,
    // even if the panel is destroyed without leaving the stage first.
    engine::detachTouchListener(&touchListener);
}

bool ZBBetLayer::init() {
    if (!LayerColor::init(kPanelColor, kPanelSize.width, kPanelSize.height)) return false;

    amountLabel = engine::Label::create("", ZBConstant::getFont(), kAmountFontSize);
    amountLabel->setAnchorPoint(engine::Vec2(0, 0.5f));
    amountLabel->setAlignment(engine::TextHAlignment::Left);
    amountLabel->setTextColor(ZBConstant::kTextColor);
    amountLabel->setPosition(kAmountPosition);
    addChild(amountLabel);

    meaningLabel = engine::Label::create("", ZBConstant::getFont(), kMeaningFontSize);
    meaningLabel->setTextColor(ZBConstant::kTextColor);
    meaningLabel->setPosition(kMeaningPosition);
    addChild(meaningLabel);

    // The coin is decoration: without its picture the panel is complete and init still succeeds.
    if (engine::Sprite* coin = ZBResource::createSprite(kImageCoin)) {
        coin->setPosition(kCoinPosition);
        coin->setScale(kCoinScale);
        addChild(coin);
    }

    slider = engine::Slider::create(kSliderTrack, kSliderProgress, kSliderThumb, kSliderThumb, "");
    slider->setPosition(kSliderPosition);
    slider->setScale(kSliderScale);
    slider->setMaximumValue(kSliderMaximumBeforeRange);
    slider->addEventListener(
        [this](engine::Ref* sender, int eventType) { sliderEvent(sender, eventType); });
    addChild(slider);

    const auto pressed = [this](engine::Ref* sender) { menuPressed(sender); };
    const std::string shortButton = ZBResource::IMAGE(kImageButtonShort);
    const std::string triangle = ZBResource::IMAGE(kImageTriangle);
    // picture refers to one of the two strings above, so a Button must not be used after init
    // returns.
    struct Button {
        const char* text;
        const std::string& picture;
        engine::Vec2 position;
        int tag;
        float rotation;
    };
    const Button buttons[] = {
        {"Cancel", shortButton, kCancelPosition, kTagCancel, 0},
        {"OK", shortButton, kOkPosition, kTagOk, 0},
        {"", triangle, kStepDownPosition, kTagStepDown, kStepDownRotation},
        {"", triangle, kStepUpPosition, kTagStepUp, 0},
    };
    engine::Menu* menu = engine::Menu::create();
    menu->setPosition(0, 0);
    // The four buttons share one callback, and the tag is all that menuPressed has to tell them
    // apart.
    for (const Button& b : buttons) {
        VEKMenuItem* item =
            VEKMenuItem::createMenuItem(b.text, kButtonFontSize, b.picture, pressed);
        item->setPosition(b.position);
        item->setTag(b.tag);
        item->setRotation(b.rotation);
        menu->addChild(item);
    }
    addChild(menu);
    return true;
}

// Needs min <= max, since the difference becomes the slider's maximum. With 2 and 12 the slider
// runs from 0 to 10, and a slider standing at 4 shows 6.
void ZBBetLayer::setMinMax(int min, int max) {
    minBet = min;
    maxBet = max;
    slider->setMaximumValue(max - min);
    refreshLabel();
}

void ZBBetLayer::refreshLabel() {
    showAmount(minBet + slider->getValue());
}

void ZBBetLayer::reset() {
    // Written directly, so the label shows minBet whether or not setting the slider reports a
    // change.
    showAmount(minBet);
    slider->setValue(0);
}

void ZBBetLayer::showAmount(int amount) {
    amountLabel->setString(VekUtil::itos(amount));
    // Calling an empty std::function throws, so a panel without a meaning function shows an empty
    // text here.
    meaningLabel->setString(amountMeaning ? amountMeaning(amount) : "");
}

void ZBBetLayer::sliderEvent(engine::Ref*, int eventType) {
    if (eventType == engine::Slider::EVENT_VALUE_CHANGED) refreshLabel();
}

void ZBBetLayer::menuPressed(engine::Ref* sender) {
    auto* item = dynamic_cast<engine::Node*>(sender);
    if (!item) return;
    switch (item->getTag()) {
        case kTagOk: {
            // Read before the callback runs, because the callback may change the range or the
            // slider.
            const int amount = minBet + slider->getValue();
            // A copy: the callback may replace the function.
            if (const std::function<void(int)> fn = betFunc) fn(amount);
            hide();
            break;
        }
        case kTagCancel:
            hide();
            break;
        case kTagStepUp:
            // refreshLabel reads the value back, so the label shows what the slider accepted, not
            // what was asked for.
            slider->setValue(slider->getValue() + 1);
            refreshLabel();
            break;
        case kTagStepDown:
            slider->setValue(slider->getValue() - 1);
            refreshLabel();
            break;
        default:
            break;
    }
}

bool ZBBetLayer::onTouchBegan(engine::Touch*) {
    return true;
}

void ZBBetLayer::onEnter() {
    LayerColor::onEnter();
    // A second listener would lose the pointer to the first, which could then no longer be
    // detached.
    if (touchListener) return;
    touchListener = engine::attachTouchListener(this, false);
    touchListener->onTouchBegan = [this](engine::Touch* touch) { return onTouchBegan(touch); };
}

void ZBBetLayer::onExit() {
    LayerColor::onExit();
    engine::detachTouchListener(&touchListener);
}
