#include "engine/EditBox.h"

#include <algorithm>

#include "engine/ClippingNode.h"
#include "engine/Label.h"
#include "engine/NineSliceSprite.h"
#include "engine/NodeTouch.h"
#include "engine/Touch.h"
#include "engine/Utf8.h"

namespace engine {

namespace {
constexpr float kTextPadding = 20.0f;      // points between the box edge and the text
constexpr float kDefaultFontSize = 40.0f;  // points
}  // namespace

EditBox* EditBox::create(const Size& size, const std::string& backgroundFile) {
    return createAutoreleased<EditBox>(size, backgroundFile);
}

EditBox::~EditBox() {
    // TextInput and the listener's callbacks hold a bare pointer to this box, so both must let go
    // before it is destroyed.
    TextInput::getInstance().blur(this);
    detachTouchListener(&listener_);
}

bool EditBox::init(const Size& size, const std::string& backgroundFile) {
    background_ = NineSliceSprite::create(backgroundFile);
    if (!background_) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    addChild(background_, 0);
    clip_ = ClippingNode::create(Size());
    addChild(clip_, 1);
    label_ = Label::create("", "", kDefaultFontSize);
    label_->setAnchorPoint(Vec2(0, 0.5f));
    clip_->addChild(label_);
    // Lays out the children, so it has to come after all three are made.
    setContentSize(size);
    return true;
}

void EditBox::setContentSize(const Size& size) {
    Node::setContentSize(size);
    // A size set before init has made the children is only stored; init calls this again once they
    // exist.
    if (!background_) return;
    background_->setContentSize(size);
    background_->setPosition(Vec2(size.width / 2, size.height / 2));
    // A box narrower than its two paddings, say 30 points against 40, gets a clip of width 0 and
    // not a negative one.
    clip_->setContentSize(Size(std::max(0.0f, size.width - 2 * kTextPadding), size.height));
    clip_->setPosition(Vec2(kTextPadding, 0));
    refreshLabel();
}

void EditBox::refreshLabel() {
    if (!label_) return;
    const bool placeholder = text_.empty() && !editing_;
    label_->setString(placeholder ? placeholder_ : text_);
    label_->setColor(placeholder ? placeholderColor_ : fontColor_);
    // Keep the end of a long text in view; a placeholder shows its start.
    const float room = clip_->getContentSize().width;
    const float width = label_->getContentSize().width;
    // With room for 260 points, a text 300 wide starts at -40 so that its end meets the right
    // edge, while one 100 wide stays at 0.
    const float x = placeholder ? 0.0f : std::min(0.0f, room - width);
    label_->setPosition(Vec2(x, clip_->getContentSize().height / 2));
}

void EditBox::setText(const std::string& text) {
    std::string clean = utf8::sanitize(text);
    // A maximum of 0 means no limit. The delegate is not told of text set here, only of typed
    // changes.
    if (maxLength_ > 0) clean = utf8::prefix(clean, size_t(maxLength_));
    text_ = clean;
    refreshLabel();
}

void EditBox::setPlaceHolder(const std::string& text) {
    placeholder_ = utf8::sanitize(text);
    refreshLabel();
}

void EditBox::setFontName(const std::string& fontName) {
    label_->setFontName(fontName);
    refreshLabel();
}

void EditBox::setFontSize(float size) {
    label_->setFontSize(size);
    refreshLabel();
}

void EditBox::setFontColor(Color3B color) {
    fontColor_ = color;
    refreshLabel();
}

void EditBox::setPlaceholderFontColor(Color3B color) {
    placeholderColor_ = color;
    refreshLabel();
}

void EditBox::setMaxLength(int length) {
    maxLength_ = std::max(0, length);
    // Setting the text again cuts what is already there to the new limit.
    setText(text_);
}

void EditBox::setEnabled(bool enabled) {
    enabled_ = enabled;
    if (!enabled_) endEditing();
}

void EditBox::setVisible(bool visible) {
    Node::setVisible(visible);
    if (!visible) endEditing();
}

void EditBox::beginEditing() {
    if (!enabled_ || !isVisible() || editing_) return;
    // Set before refreshLabel, which reads it to take the placeholder away from an empty box.
    editing_ = true;
    TextInput::getInstance().focus(this);
    refreshLabel();
    if (delegate_) delegate_->editBoxEditingDidBegin(this);
}

void EditBox::endEditing() {
    if (!editing_) return;
    TextInput::getInstance().blur(this);
    finishEditing();
}

void EditBox::finishEditing() {
    editing_ = false;
    refreshLabel();
    if (delegate_) delegate_->editBoxEditingDidEnd(this);
}

void EditBox::focusLost() {
    // The focus is already gone here, so blur is not called; the check keeps the delegate from
    // hearing of an end when no editing was going on.
    if (editing_) finishEditing();
}

void EditBox::insertText(const std::string& utf8) {
    if (!editing_) return;
    std::string added = utf8::sanitize(utf8);
    if (maxLength_ > 0) {
        const size_t used = utf8::length(text_);
        // With a limit of 10 and 8 characters used, the first 2 of 5 added ones are kept. The
        // subtraction is unsigned, so a full box is handled first.
        added = used >= size_t(maxLength_) ? "" : utf8::prefix(added, size_t(maxLength_) - used);
    }
    // When nothing fits or nothing is left after cleaning, the delegate is not called.
    if (added.empty()) return;
    text_ += added;
    refreshLabel();
    if (delegate_) delegate_->editBoxTextChanged(this, text_);
}

void EditBox::deleteBackward() {
    if (!editing_ || text_.empty()) return;
    utf8::popBack(&text_);
    refreshLabel();
    if (delegate_) delegate_->editBoxTextChanged(this, text_);
}

void EditBox::submit() {
    if (!editing_) return;
    retain();  // the delegate may remove the box
    // Copied before endEditing, whose callback may change delegate_. The delegate hears of the end
    // first and of the return after it.
    EditBoxDelegate* delegate = delegate_;
    endEditing();
    if (delegate) delegate->editBoxReturn(this);
    release();
}

void EditBox::onEnter() {
    Node::onEnter();
    // Entering again without an exit must not attach a second listener.
    if (listener_) return;
    // A touch elsewhere ends editing but is not claimed, so it still reaches
    // what it was meant for.
    listener_ = attachTouchListener(this, true);
    listener_->onTouchBegan = [this](Touch* touch) {
        const bool inside = hitsNode(this, touch->getLocation());
        if (!inside) endEditing();
        return inside && enabled_;
    };
    listener_->onTouchEnded = [this](Touch* touch) {
        // Editing starts on release, so a touch that slides off the box before it ends does not
        // open it.
        if (hitsNode(this, touch->getLocation())) beginEditing();
    };
}

void EditBox::onExit() {
    // Editing ends while the node is still in the scene, so the delegate is called before
    // Node::onExit runs.
    endEditing();
    detachTouchListener(&listener_);
    Node::onExit();
}

}  // namespace engine
