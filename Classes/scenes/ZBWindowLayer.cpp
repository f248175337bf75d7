/*
 * Draws a framed panel and keeps touches from what lies under it. init creates the children with
 * empty texts, layout places them from the content size, and each later resize runs layout again.
 * The touch listener is attached in onEnter and detached in onExit, so it acts only on the stage.
 * A press runs buttonFunc through menuPressed; for windows from createPageWindow that function
 * removes the window.
 */
#include "scenes/ZBWindowLayer.h"

#include "100VEK/VEKMenuItem.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/NineSliceSprite.h"
#include "engine/NodeTouch.h"
#include "scenes/ZBConstant.h"
#include "scenes/ZBResource.h"
#include "scenes/ZBText.h"

namespace {
constexpr float kTitleFontSize = 80;
constexpr float kMessageFontSize = 40;
constexpr int kButtonFontSize = 64;
constexpr float kTitleFromTop = 120;        // top edge of the title below the window's top
constexpr float kMessageFromTop = 320;      // 120 + 80 + 120: title gap, title, gap
constexpr float kMessageSideMargins = 180;  // both sides together
// Measured up from the window's bottom, unlike the two offsets above, so the button keeps to the
// foot at any height.
constexpr float kButtonY = 180;
const char* const kDefaultButtonText = "Back";
const engine::Vec2 kTopMiddle(0.5f, 1.0f);
const engine::Color4B kWhite(255, 255, 255, 255);
}  // namespace

ZBWindowLayer* ZBWindowLayer::create() {
    return engine::createAutoreleased<ZBWindowLayer>();
}

ZBWindowLayer::~ZBWindowLayer() {
    engine::detachTouchListener(&touchListener);
}

bool ZBWindowLayer::init() {
    if (!Layer::init()) return false;
    const std::string font = ZBConstant::getFont();
    frame = engine::NineSliceSprite::create(ZBResource::IMAGE(kImageFrame3));
    if (frame) addChild(frame);

    // layout tests only titleLabel before using messageLabel and button, so nothing between here
    // and the button's creation may resize the window.
    titleLabel = engine::Label::create("", font, kTitleFontSize);
    titleLabel->setAnchorPoint(kTopMiddle);
    titleLabel->setTextColor(kWhite);
    addChild(titleLabel);

    messageLabel = engine::Label::create("", font, kMessageFontSize, engine::Size(),
                                         engine::TextHAlignment::Left);
    messageLabel->setAnchorPoint(kTopMiddle);
    messageLabel->setTextColor(kWhite);
    addChild(messageLabel);

    button = VEKMenuItem::createMenuItem(kDefaultButtonText, kButtonFontSize,
                                         ZBResource::IMAGE(kImageButtonShort),
                                         [this](engine::Ref* sender) { menuPressed(sender); });
    button->setTag(kButtonTag);
    engine::Menu* menu = engine::Menu::create({button});
    menu->setPosition(0, 0);
    addChild(menu);

    layout();
    return true;
}

void ZBWindowLayer::setContentSize(const engine::Size& size) {
    Layer::setContentSize(size);
    layout();
}

// For a window 1920 high the title's top lies at 1800 and the message's at 1600. The message box
// is also 1600 high, so it reaches down to the window's bottom edge; a width of 1080 leaves 900
// for its lines.
void ZBWindowLayer::layout() {
    // Layer::init sets the size before the children exist.
    if (!titleLabel) return;
    const engine::Size size = getContentSize();
    const float middle = size.width / 2;
    if (frame) {
        frame->setPosition(middle, size.height / 2);
        frame->setContentSize(size);
    }
    titleLabel->setPosition(middle, size.height - kTitleFromTop);
    messageLabel->setPosition(middle, size.height - kMessageFromTop);
    messageLabel->setDimensions(
        engine::Size(size.width - kMessageSideMargins, size.height - kMessageFromTop));
    button->setPosition(middle, kButtonY);
}

void ZBWindowLayer::setTitle(const std::string& text) {
    titleLabel->setString(text);
}

void ZBWindowLayer::setMessage(const std::string& text) {
    messageLabel->setString(text);
}

// The message does not move with the title: kMessageFromTop was worked out for a title of 80.
void ZBWindowLayer::setFontSize(float size) {
    titleLabel->setFontSize(size);
}

void ZBWindowLayer::setButtonText(const std::string& text) {
    button->setText(text);
}

// A window with no action set ignores its button.
void ZBWindowLayer::menuPressed(engine::Ref* sender) {
    auto* item = dynamic_cast<engine::Node*>(sender);
    if (!item || item->getTag() != kButtonTag || !buttonFunc) return;
    // The action usually removes the window: keep it and the action alive
    // until the call returns.
    retain();
    const std::function<void()> fn = buttonFunc;
    fn();
    release();
}

bool ZBWindowLayer::onTouchBegan(engine::Touch*) {
    return true;
}

ZBWindowLayer* ZBWindowLayer::createRulesWindow(const std::string& title,
                                                const std::string& buttonText) {
    return createPageWindow(title, ZBText::getGameRuleText(), buttonText);
}

ZBWindowLayer* ZBWindowLayer::createPageWindow(const std::string& title, const std::string& message,
                                               const std::string& buttonText) {
    ZBWindowLayer* window = create();
    window->setPosition(engine::Vec2(0, 0));
    window->setTitle(title);
    window->setMessage(message);
    window->setButtonText(buttonText);
    // A plain pointer is enough, since the window owns the function; a retained one would keep the
    // window alive through its own member.
    window->setButtonFunc([window] { window->removeFromParent(); });
    return window;
}

void ZBWindowLayer::onEnter() {
    Layer::onEnter();
    // Entering again without an exit must not attach a second listener. After an exit the pointer
    // has to be null, or the window would come back without its listener.
    if (touchListener) return;
    touchListener = engine::attachTouchListener(this, true);
    touchListener->onTouchBegan = [this](engine::Touch* touch) { return onTouchBegan(touch); };
}

void ZBWindowLayer::onExit() {
    Layer::onExit();
    engine::detachTouchListener(&touchListener);
}
