// A text in a system font. The empty font name is the platform's default
// sans-serif font (from the FontSource); other names are family names the
// source knows or font files found through FileUtils. Characters missing
// from the chosen font come from the next font that has them, so Latin,
// Hangul and Cyrillic all show.
//
// Without dimensions the label is as big as its text; with a width the text
// wraps at spaces (inside a word only when the word alone is too wide) and,
// with a height too, is cut to the box. The text is rendered once into a
// texture and again only when something that changes it is set.
#pragma once

#include <memory>
#include <string>

#include "engine/Node.h"

namespace engine {

class Texture;
struct TextLayout;

enum class TextHAlignment { Left, Center, Right };
enum class TextVAlignment { Top, Center, Bottom };

class Label : public Node {
  public:
    // fontSize in points; a zero width or height in dimensions means "as
    // wide" or "as high as the text".
    static Label* create(const std::string& text, const std::string& fontName, float fontSize,
                         const Size& dimensions = Size(0, 0),
                         TextHAlignment hAlignment = TextHAlignment::Left,
                         TextVAlignment vAlignment = TextVAlignment::Top);

    ~Label() override;
    using Node::init;  // not hidden: the overload below adds to it
    bool init(const std::string& text, const std::string& fontName, float fontSize,
              const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment);

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setFontName(const std::string& fontName);
    const std::string& getFontName() const { return fontName_; }
    void setFontSize(float size);
    float getFontSize() const { return fontSize_; }
    void setDimensions(const Size& dimensions);
    const Size& getDimensions() const { return dimensions_; }
    void setAlignment(TextHAlignment hAlignment);
    void setAlignment(TextHAlignment hAlignment, TextVAlignment vAlignment);
    TextHAlignment getHorizontalAlignment() const { return hAlignment_; }
    TextVAlignment getVerticalAlignment() const { return vAlignment_; }
    // The text's own colour; the node colour (setColor) and opacity tint it
    // further. Both start white.
    void setTextColor(Color4B color) { textColor_ = color; }
    Color4B getTextColor() const { return textColor_; }

    // Distance between two baselines, in points.
    float getLineHeight() const;
    int getLineCount() const;
    // The rendered text, made now if it is out of date; null for no text.
    Texture* getTexture();

    void draw(Renderer& renderer, const Mat4& transform, float opacity) override;

  private:
    void relayout();

    std::string text_, fontName_;
    float fontSize_ = 0;
    Size dimensions_;
    TextHAlignment hAlignment_ = TextHAlignment::Left;
    TextVAlignment vAlignment_ = TextVAlignment::Top;
    Color4B textColor_;
    std::unique_ptr<TextLayout> layout_;
    Texture* texture_ = nullptr;  // retained; null while out of date
    bool textureDirty_ = true;
};

}  // namespace engine
