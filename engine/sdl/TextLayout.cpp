#include "TextLayout.h"

#include <algorithm>

#include "FontLibrary.h"
#include "engine/Utf8.h"

namespace engine {

namespace {
// A measured piece of a paragraph: a word or the spaces between words.
struct Token {
    std::vector<uint32_t> text;
    bool space;
};

class Builder {
  public:
    Builder(const std::string& fontName, int size)
        : library_(FontLibrary::getInstance()), chain_(library_.chain(fontName)), size_(size) {}

    // Must be true before the other methods are used: they fall back on chain_[0] and pass its
    // font to SDL_ttf.
    bool ready() const { return !chain_.empty() && font(chain_[0]); }

    // The first face of the chain that has the character (the first face
    // when none has it: it draws its "missing" box).
    int faceFor(uint32_t cp) {
        for (int face : chain_) {
            if (library_.hasGlyph(face, cp) && font(face)) return face;
        }
        library_.reportMissing(cp);
        return chain_[0];
    }
    TTF_Font* font(int face) const { return library_.font(face, size_); }

    // Runs of one face each, placed from x = 0. Only kept lines count
    // towards the line metrics.
    TextLayout::Line shape(const std::vector<uint32_t>& text, bool keep = true) {
        TextLayout::Line line;
        size_t i = 0;
        while (i < text.size()) {
            // A run goes on until a character needs another face. Runs 30 and 12 wide get x = 0
            // and 30, and the line is 42 wide.
            const int face = faceFor(text[i]);
            std::string utf8;
            while (i < text.size() && faceFor(text[i]) == face) utf8::append(&utf8, text[i++]);
            int w = 0, h = 0;
            TTF_SizeUTF8(font(face), utf8.c_str(), &w, &h);
            line.runs.push_back(TextLayout::Run{font(face), utf8, line.width, w});
            line.width += w;
            if (keep && std::find(used_.begin(), used_.end(), face) == used_.end())
                used_.push_back(face);
        }
        return line;
    }
    int measure(const std::vector<uint32_t>& text) { return shape(text, false).width; }

    void metrics(TextLayout* layout) {
        // Text made up of empty lines has no runs; the first face then gives the line height.
        if (used_.empty()) used_.push_back(chain_[0]);
        int ascent = 0, descent = 0;
        for (int face : used_) {
            ascent = std::max(ascent, TTF_FontAscent(font(face)));
            // SDL_ttf gives the descent as a negative number. Ascents of 20 and 24 with descents
            // of -6 and -5 make an ascent of 24 and a line height of 30.
            descent = std::max(descent, -TTF_FontDescent(font(face)));
        }
        layout->ascent = ascent;
        layout->lineHeight = ascent + descent;
    }

  private:
    FontLibrary& library_;
    const std::vector<int>& chain_;
    int size_;
    std::vector<int> used_;
};

// Neighbouring characters of the same kind join into one token, so words and groups of spaces
// alternate and no character is lost.
std::vector<Token> tokenize(const std::vector<uint32_t>& paragraph) {
    std::vector<Token> tokens;
    for (uint32_t cp : paragraph) {
        const bool space = cp == ' ';
        if (tokens.empty() || tokens.back().space != space) tokens.push_back(Token{{}, space});
        tokens.back().text.push_back(cp);
    }
    return tokens;
}

// Greedy wrapping: as many tokens per line as fit; a line never starts or
// ends with spaces that caused a break; a word too wide alone is split.
std::vector<std::vector<uint32_t>> wrap(const std::vector<uint32_t>& paragraph, int wrapWidth,
                                        Builder& builder) {
    if (wrapWidth <= 0) return {paragraph};
    // Starts with one empty line, so lines.back() is valid and an empty paragraph still takes up a
    // line.
    std::vector<std::vector<uint32_t>> lines(1);
    for (const Token& token : tokenize(paragraph)) {
        std::vector<uint32_t> candidate = lines.back();
        candidate.insert(candidate.end(), token.text.begin(), token.text.end());
        // The line is measured as a whole, in the way shape will later build it. At 10 pixels a
        // character and a width of 50, "ab cdef" measures 70, so "cdef" moves to a second line.
        if (builder.measure(candidate) <= wrapWidth) {
            lines.back() = std::move(candidate);
            continue;
        }
        if (token.space) {
            lines.emplace_back();  // the spaces go with the break
            continue;
        }
        // After a break at spaces the line is already empty, and another break would leave a blank
        // line.
        if (!lines.back().empty()) {
            while (!lines.back().empty() && lines.back().back() == ' ') lines.back().pop_back();
            lines.emplace_back();
        }
        // A word that fits on the new line ends up there whole; at 10 pixels a character and a
        // width of 50, "abcdefg" becomes "abcde" and "fg".
        for (uint32_t cp : token.text) {
            std::vector<uint32_t> longer = lines.back();
            longer.push_back(cp);
            // A line takes at least one character, even when that character is wider than the wrap
            // width.
            if (!lines.back().empty() && builder.measure(longer) > wrapWidth) lines.emplace_back();
            lines.back().push_back(cp);
        }
    }
    // Spaces that overflowed at the end of the paragraph opened a line that nothing filled.
    if (lines.size() > 1 && lines.back().empty()) lines.pop_back();
    return lines;
}
}  // namespace

TextLayout TextLayout::make(const std::string& text, const std::string& fontName, int size,
                            int wrapWidth) {
    TextLayout layout;
    if (text.empty() || size <= 0) return layout;
    Builder builder(fontName, size);
    if (!builder.ready()) return layout;
    std::vector<uint32_t> paragraph;
    const std::vector<uint32_t> codepoints = utf8::decode(text);
    // Goes one step past the end, which acts as a final line break and flushes the last paragraph.
    // A text ending in a line break therefore gets an empty last line.
    for (size_t i = 0; i <= codepoints.size(); ++i) {
        if (i < codepoints.size() && codepoints[i] != '\n') {
            // A tab counts as one space and other control characters are dropped, so a carriage
            // return before a line break leaves no trace.
            if (codepoints[i] == '\t') {
                paragraph.push_back(' ');
            } else if (codepoints[i] >= 0x20 && codepoints[i] != 0x7F) {
                paragraph.push_back(codepoints[i]);
            }
            continue;
        }
        for (const std::vector<uint32_t>& line : wrap(paragraph, wrapWidth, builder)) {
            layout.lines.push_back(builder.shape(line));
            layout.width = std::max(layout.width, layout.lines.back().width);
        }
        paragraph.clear();
    }
    builder.metrics(&layout);
    return layout;
}

Image TextLayout::render(int boxWidth, int boxHeight, TextHAlignment h, TextVAlignment v) const {
    const int w = std::min(MAX_SIDE, boxWidth > 0 ? boxWidth : width);
    const int hgt = std::min(MAX_SIDE, boxHeight > 0 ? boxHeight : textHeight());
    if (w <= 0 || hgt <= 0) return Image();
    Image image(w, hgt, Color4B(255, 255, 255, 0));
    int top = 0;
    // Text taller than the box gets a negative top: 60 in a box of 40 starts at -10 and loses as
    // much above as below.
    if (v == TextVAlignment::Center) top = (hgt - textHeight()) / 2;
    if (v == TextVAlignment::Bottom) top = hgt - textHeight();
    for (const Line& line : lines) {
        int left = 0;
        if (h == TextHAlignment::Center) left = (w - line.width) / 2;
        if (h == TextHAlignment::Right) left = w - line.width;
        for (const Run& run : line.runs) {
            SDL_Surface* ink =
                TTF_RenderUTF8_Blended(run.font, run.utf8.c_str(), SDL_Color{255, 255, 255, 255});
            // A run that cannot be drawn is left out and the rest of the text still appears.
            if (!ink) continue;
            // This format puts alpha in the top byte of each 32-bit pixel, where the loop below
            // reads it.
            SDL_Surface* argb = SDL_ConvertSurfaceFormat(ink, SDL_PIXELFORMAT_ARGB8888, 0);
            SDL_FreeSurface(ink);
            if (!argb) continue;
            // Runs of different fonts share the line's baseline.
            const int y0 = top + ascent - TTF_FontAscent(run.font);
            const int x0 = left + run.x;
            for (int y = 0; y < argb->h; ++y) {
                const auto* row = reinterpret_cast<const uint32_t*>(
                    static_cast<const uint8_t*>(argb->pixels) + size_t(y) * size_t(argb->pitch));
                for (int x = 0; x < argb->w; ++x) {
                    const uint8_t alpha = uint8_t(row[x] >> 24);
                    if (alpha == 0) continue;
                    const Color4B old = image.getPixel(x0 + x, y0 + y);
                    // Where glyphs overlap the stronger ink stays, so a faint edge cannot weaken a
                    // stroke already drawn.
                    if (alpha > old.a)
                        image.setPixel(x0 + x, y0 + y, Color4B(255, 255, 255, alpha));
                }
            }
            SDL_FreeSurface(argb);
        }
        top += lineHeight;
    }
    return image;
}

}  // namespace engine
