#include "engine/Utf8.h"

#include <iterator>

namespace engine {
namespace utf8 {

namespace {
// The code point at text[*pos] of a text of size bytes; see next().
uint32_t decodeAt(const char* text, size_t size, size_t* pos) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(*pos);
    int extra;
    uint32_t cp, min;
    if (lead < 0x80) {
        ++*pos;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        extra = 1, cp = lead & 0x1F, min = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2, cp = lead & 0x0F, min = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3, cp = lead & 0x07, min = 0x10000;
    } else {
        ++*pos;
        return kInvalid;
    }
    if (*pos + size_t(extra) >= size) {
        ++*pos;
        return kInvalid;
    }
    for (int i = 1; i <= extra; ++i) {
        const unsigned char b = byte(*pos + size_t(i));
        if ((b & 0xC0) != 0x80) {
            ++*pos;
            return kInvalid;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++*pos;
        return kInvalid;
    }
    *pos += size_t(extra) + 1;
    return cp;
}
}  // namespace

uint32_t next(const std::string& text, size_t* pos) {
    return decodeAt(text.data(), text.size(), pos);
}

bool isValid(const char* text, size_t size) {
    size_t pos = 0;
    while (pos < size) {
        if (static_cast<unsigned char>(text[pos]) < 0x80) {
            ++pos;
        } else if (decodeAt(text, size, &pos) == kInvalid) {
            return false;
        }
    }
    return true;
}

std::vector<uint32_t> decode(const std::string& text) {
    std::vector<uint32_t> out;
    size_t pos = 0;
    while (pos < text.size()) {
        const uint32_t cp = next(text, &pos);
        out.push_back(cp == kInvalid ? kReplacement : cp);
    }
    return out;
}

void append(std::string* out, uint32_t cp) {
    if (cp < 0x80) {
        *out += char(cp);
    } else if (cp < 0x800) {
        *out += char(0xC0 | (cp >> 6));
        *out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        *out += char(0xE0 | (cp >> 12));
        *out += char(0x80 | ((cp >> 6) & 0x3F));
        *out += char(0x80 | (cp & 0x3F));
    } else {
        *out += char(0xF0 | (cp >> 18));
        *out += char(0x80 | ((cp >> 12) & 0x3F));
        *out += char(0x80 | ((cp >> 6) & 0x3F));
        *out += char(0x80 | (cp & 0x3F));
    }
}

std::string sanitize(const std::string& text) {
    std::string out;
    size_t pos = 0;
    while (pos < text.size()) {
        const uint32_t cp = next(text, &pos);
        if (cp != kInvalid) append(&out, cp);
    }
    return out;
}

namespace {
struct Range {
    uint32_t first, last;
};
bool inRanges(uint32_t cp, const Range* ranges, size_t count) {
    for (size_t i = 0; i < count; ++i)
        if (cp >= ranges[i].first && cp <= ranges[i].last) return true;
    return false;
}
// Controls (C0, DEL, C1), format characters and the line and paragraph
// separators: nothing a name should hold, each able to hide or reorder the
// rest of it.
constexpr Range kHidden[] = {
    {0x0000, 0x001F},   {0x007F, 0x009F},   {0x00AD, 0x00AD},   {0x0600, 0x0605},
    {0x061C, 0x061C},   {0x06DD, 0x06DD},   {0x070F, 0x070F},   {0x0890, 0x0891},
    {0x08E2, 0x08E2},   {0x180E, 0x180E},   {0x200B, 0x200F},   {0x2028, 0x202E},
    {0x2060, 0x206F},   {0xFEFF, 0xFEFF},   {0xFFF9, 0xFFFB},   {0x110BD, 0x110BD},
    {0x110CD, 0x110CD}, {0x13430, 0x1343F}, {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A},
    {0xE0000, 0xE0FFF},
};
// Spaces other than the plain one, and the fillers that draw as one.
constexpr Range kSpaces[] = {
    {0x0020, 0x0020}, {0x00A0, 0x00A0}, {0x115F, 0x1160}, {0x1680, 0x1680},
    {0x2000, 0x200A}, {0x202F, 0x202F}, {0x205F, 0x205F}, {0x2800, 0x2800},
    {0x3000, 0x3000}, {0x3164, 0x3164}, {0xFFA0, 0xFFA0},
};
// Combining marks that stack on the character before them.
constexpr Range kMarks[] = {
    {0x0300, 0x036F}, {0x0483, 0x0489}, {0x0591, 0x05BD}, {0x0610, 0x061A},
    {0x064B, 0x065F}, {0x0E31, 0x0E31}, {0x0E34, 0x0E3A}, {0x0E47, 0x0E4E},
    {0x1AB0, 0x1AFF}, {0x1DC0, 0x1DFF}, {0x20D0, 0x20FF}, {0xFE20, 0xFE2F},
};
}  // namespace

std::string printable(const std::string& text) {
    std::string out;
    bool spaceDue = false;  // a space goes in before the next character shown
    int marks = 0;          // on the last character shown
    size_t pos = 0;
    while (pos < text.size()) {
        const uint32_t cp = next(text, &pos);
        if (cp == kInvalid || inRanges(cp, kHidden, std::size(kHidden))) continue;
        if (inRanges(cp, kSpaces, std::size(kSpaces))) {
            spaceDue = !out.empty();
            continue;
        }
        const bool mark = inRanges(cp, kMarks, std::size(kMarks));
        if (mark && (out.empty() || spaceDue || ++marks > kMostMarks)) continue;
        if (!mark) marks = 0;
        if (spaceDue) out += ' ';
        spaceDue = false;
        append(&out, cp);
    }
    return out;
}

uint32_t nextMended(const std::string& text, size_t* pos) {
    const uint32_t cp = next(text, pos);
    return cp == kInvalid ? uint32_t(kMendedByte) : cp;
}

std::vector<uint16_t> toUtf16(const std::string& text) {
    std::vector<uint16_t> units;
    units.reserve(text.size());
    size_t pos = 0;
    while (pos < text.size()) {
        const uint32_t cp = nextMended(text, &pos);
        if (cp < 0x10000) {
            units.push_back(uint16_t(cp));
        } else {
            // The 20 bits left after subtracting 0x10000 are split in two: 0x1F600 leaves 0xF600,
            // which gives 0xD83D and 0xDE00.
            units.push_back(uint16_t(0xD800 + ((cp - 0x10000) >> 10)));
            units.push_back(uint16_t(0xDC00 + ((cp - 0x10000) & 0x3FF)));
        }
    }
    return units;
}

std::string fromUtf16(const uint16_t* units, size_t count) {
    std::string out;
    out.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        const uint32_t unit = units[i];
        const bool high = unit >= 0xD800 && unit <= 0xDBFF;
        const bool lowFollows = i + 1 < count && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF;
        if (high && lowFollows) {
            // The increment consumes the low half as well, so the loop does not meet it again as a
            // lone surrogate.
            append(&out, 0x10000 + ((unit - 0xD800) << 10) + (units[++i] - 0xDC00));
        } else if (unit >= 0xD800 && unit <= 0xDFFF) {
            append(&out, kReplacement);
        } else {
            append(&out, unit);
        }
    }
    return out;
}

std::string prefix(const std::string& text, size_t count) {
    size_t pos = 0;
    for (size_t i = 0; i < count && pos < text.size(); ++i) next(text, &pos);
    return text.substr(0, pos);
}

// Stops before the first character that would not fit whole: for a one-byte character followed by
// a three-byte one, a limit of 3 keeps 1 byte and a limit of 4 keeps both.
std::string prefixBytes(const std::string& text, size_t maxBytes) {
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = pos;
        next(text, &end);
        if (end > maxBytes) break;
        pos = end;
    }
    return text.substr(0, pos);
}

size_t length(const std::string& text) {
    size_t pos = 0, n = 0;
    while (pos < text.size()) {
        next(text, &pos);
        ++n;
    }
    return n;
}

// Steps back over the continuation bytes, then drops the byte before them too, so a multi-byte
// character goes as a whole. Empty text stays empty.
void popBack(std::string* text) {
    size_t end = text->size();
    while (end > 0 && (static_cast<unsigned char>((*text)[end - 1]) & 0xC0) == 0x80) --end;
    text->resize(end > 0 ? end - 1 : 0);
}

}  // namespace utf8
}  // namespace engine
