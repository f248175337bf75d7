/*
 * Draws text as a single textured quad. A change of text, font or box lays the lines out again at
 * once, so the content size is right straight away, while the picture is only marked stale.
 * getTexture() renders it when next asked, and draw() asks on each call. Alignment does not affect
 * the layout, so changing it only marks the picture stale.
 */
#include "engine/Label.h"

#include <cmath>

#include "TextLayout.h"
#include "engine/Renderer.h"
#include "engine/Texture.h"

namespace engine {

namespace {
// Rounds to the nearest whole pixel, halves away from zero: 12.5 becomes 13.
int pixels(float points) {
    return int(std::lround(points));
}
}  // namespace

Label* Label::create(const std::string& text, const std::string& fontName, float fontSize,
                     const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
    return createAutoreleased<Label>(text, fontName, fontSize, dimensions, hAlignment, vAlignment);
}

Label::~Label() {
    if (texture_) texture_->release();
}

bool Label::init(const std::string& text, const std::string& fontName, float fontSize,
                 const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
    setAnchorPoint(Vec2(0.5f, 0.5f));
    text_ = text;
    fontName_ = fontName;
    fontSize_ = fontSize;
    dimensions_ = dimensions;
    hAlignment_ = hAlignment;
    vAlignment_ = vAlignment;
    // Must run before init() returns, because the line getters and getTexture() use layout_
    // without a null check.
    relayout();
    return true;
}

// A box side of 0 or less is measured from the text instead: a 200 by 0 box keeps width 200 and
// takes the height of its lines.
void Label::relayout() {
    layout_ = std::make_unique<TextLayout>(
        TextLayout::make(text_, fontName_, pixels(fontSize_), pixels(dimensions_.width)));
    const float w = dimensions_.width > 0 ? dimensions_.width : float(layout_->width);
    const float h = dimensions_.height > 0 ? dimensions_.height : float(layout_->textHeight());
    setContentSize(Size(w, h));
    textureDirty_ = true;
}

void Label::setString(const std::string& text) {
    // Setting the same value again costs neither a layout nor a new texture; the other setters do
    // likewise.
    if (text == text_) return;
    text_ = text;
    relayout();
}

void Label::setFontName(const std::string& fontName) {
    if (fontName == fontName_) return;
    fontName_ = fontName;
    relayout();
}

void Label::setFontSize(float size) {
    if (size == fontSize_) return;
    fontSize_ = size;
    relayout();
}

void Label::setDimensions(const Size& dimensions) {
    if (dimensions == dimensions_) return;
    dimensions_ = dimensions;
    relayout();
}

void Label::setAlignment(TextHAlignment hAlignment) {
    setAlignment(hAlignment, vAlignment_);
}

void Label::setAlignment(TextHAlignment hAlignment, TextVAlignment vAlignment) {
    if (hAlignment == hAlignment_ && vAlignment == vAlignment_) return;
    hAlignment_ = hAlignment;
    vAlignment_ = vAlignment;
    textureDirty_ = true;  // the lines stay, only their placement changes
}

float Label::getLineHeight() const {
    return float(layout_->lineHeight);
}
int Label::getLineCount() const {
    return int(layout_->lines.size());
}

Texture* Label::getTexture() {
    if (!textureDirty_) return texture_;
    // Cleared before rendering, so a label without ink or with a failed texture returns null from
    // then on and is not rendered again until something changes.
    textureDirty_ = false;
    if (texture_) texture_->release();
    texture_ = nullptr;
    const Size size = getContentSize();
    Image ink = layout_->render(pixels(size.width), pixels(size.height), hAlignment_, vAlignment_);
    if (ink.empty()) return nullptr;
    texture_ = Texture::createWithImage(ink);
    // The label's own reference, given up when the picture is replaced or the label is destroyed.
    if (texture_) texture_->retain();
    return texture_;
}

void Label::draw(Renderer& renderer, const Mat4& transform, float opacity) {
    Texture* texture = getTexture();
    if (!texture) return;
    // The node's colour tints the text colour, with 255 leaving it unchanged: 128 over 128 gives
    // 64. Opacity scales the text's alpha and is rounded, so 0.5 of 255 gives 128.
    const Color3B node = getColor();
    const Color4B color(uint8_t(node.r * textColor_.r / 255), uint8_t(node.g * textColor_.g / 255),
                        uint8_t(node.b * textColor_.b / 255),
                        uint8_t(opacity * textColor_.a + 0.5f));
    // A picture shorter than the content hangs from the top edge: content height 100 and picture
    // height 80 put the quad's bottom at 20.
    const Size size = texture->getContentSize();
    // The picture covers the content rectangle, cut where a box is smaller
    // than the largest picture allowed.
    renderer.drawQuad(texture, Rect(0, 0, size.width, size.height),
                      Rect(0, getContentSize().height - size.height, size.width, size.height),
                      transform, color, isFlippedX());
}

}  // namespace engine
