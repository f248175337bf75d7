// A text broken into lines and into runs of one font each, measured in
// pixels, and rendered into a white picture whose alpha is the ink.
#pragma once

#include <SDL_ttf.h>

#include <string>
#include <vector>

#include "engine/Image.h"
#include "engine/Label.h"

namespace engine {

struct TextLayout {
    // Pictures are never made larger than this on a side (pixels).
    static constexpr int MAX_SIDE = 4096;

    struct Run {
        TTF_Font* font;
        std::string utf8;
        int x, width;
    };
    struct Line {
        std::vector<Run> runs;
        int width = 0;
    };

    // Breaks the text at '\n' and, with a positive wrapWidth, at spaces (or
    // inside a word that alone is too wide).
    static TextLayout make(const std::string& text, const std::string& fontName, int size,
                           int wrapWidth);

    // The text in a box of the given size (0: the text's own width or
    // height), aligned in it, cut to it.
    Image render(int boxWidth, int boxHeight, TextHAlignment h, TextVAlignment v) const;

    int textHeight() const { return int(lines.size()) * lineHeight; }

    std::vector<Line> lines;
    int width = 0;       // widest line
    int ascent = 0;      // baseline below the top of a line
    int lineHeight = 0;  // from one line's top to the next
};

}  // namespace engine
