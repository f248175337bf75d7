/*
 * Reads property list text in one forward pass by recursive descent. parsePropertyList empties the
 * root and runs a Parser, which consumes an opening tag, picks a reader by the element's name and
 * fills in the value, calling back into itself for the children of arrays and dictionaries. The
 * readers share one position in the text and one error string, and each must leave the position
 * just past what it consumed, because the next one starts there.
 */
#include "PropertyList.h"

#include <cmath>
#include <cstdlib>

namespace engine {

namespace {
// The root is read at depth 0 and its children at depth 1, so a value at depth 32 is accepted and
// one at 33 is refused.
constexpr int kMaxDepth = 32;  // nested arrays and dictionaries

class Parser {
  public:
    explicit Parser(const std::string& xml) : s_(xml) {}

    bool parseDocument(PlistValue* root) {
        std::string tag;
        bool selfClosing = false;
        if (!nextOpenTag(&tag, &selfClosing)) return fail("no element");
        if (tag == "plist") {
            if (selfClosing) return fail("empty plist");
            if (!nextOpenTag(&tag, &selfClosing) || !parseValue(tag, selfClosing, root, 0))
                return fail(error_.empty() ? "no value in plist" : error_);
            if (!closeTag("plist")) return false;
        } else if (!parseValue(tag, selfClosing, root, 0)) {
            return false;
        }
        // Trailing space and comments are allowed. If one of those comments is unterminated, the
        // position stays in front of it and the earlier reason is the one reported.
        skipMisc();
        return pos_ >= s_.size() || fail("text after the end");
    }

    const std::string& error() const { return error_; }

  private:
    // Keeps the first reason and ignores later ones, so callers can fail again on the way out
    // without hiding the innermost cause. Returns false so it can end a return statement.
    bool fail(const std::string& why) {
        if (error_.empty()) error_ = why;
        return false;
    }

    void skipSpace() {
        while (pos_ < s_.size() &&
               (s_[pos_] == ' ' || s_[pos_] == '\t' || s_[pos_] == '\n' || s_[pos_] == '\r'))
            ++pos_;
    }

    bool skipPast(const char* end) {
        const size_t at = s_.find(end, pos_);
        if (at == std::string::npos) return fail("unterminated markup");
        pos_ = at + std::char_traits<char>::length(end);
        return true;
    }

    // Whitespace, the XML declaration, comments and the doctype.
    void skipMisc() {
        // Comments are tested before other "<!" markup because they may contain a ">" that does
        // not end them.
        for (;;) {
            skipSpace();
            if (s_.compare(pos_, 2, "<?") == 0) {
                if (!skipPast("?>")) return;
            } else if (s_.compare(pos_, 4, "<!--") == 0) {
                if (!skipPast("-->")) return;
            } else if (s_.compare(pos_, 2, "<!") == 0) {
                if (!skipPast(">")) return;
            } else {
                return;
            }
        }
    }

    // False has two meanings: with no error recorded, something other than an opening tag comes
    // next (a closing tag, text or the end); with one recorded, the markup is broken. Callers must
    // look at error_ to tell them apart.
    bool nextOpenTag(std::string* name, bool* selfClosing) {
        skipMisc();
        if (pos_ >= s_.size() || s_[pos_] != '<' || s_.compare(pos_, 2, "</") == 0) return false;
        const size_t end = s_.find('>', pos_);
        if (end == std::string::npos) return fail("unterminated tag");
        std::string inside = s_.substr(pos_ + 1, end - pos_ - 1);
        pos_ = end + 1;
        *selfClosing = !inside.empty() && inside.back() == '/';
        // The slash goes before the name is cut at the first space, so "true /" and "true/" both
        // give "true". Attributes are dropped the same way.
        if (*selfClosing) inside.pop_back();
        const size_t space = inside.find_first_of(" \t\r\n");
        *name = inside.substr(0, space);
        return !name->empty() || fail("empty tag");
    }

    bool closeTag(const std::string& name) {
        skipMisc();
        const std::string expected = "</" + name;
        if (s_.compare(pos_, expected.size(), expected) != 0)
            return fail("missing </" + name + ">");
        // The comparison covers only the start of the tag. A longer name such as "dictionary"
        // passes it for "dict", then fails below because the next character is not ">".
        pos_ += expected.size();
        skipSpace();
        if (pos_ >= s_.size() || s_[pos_] != '>') return fail("bad </" + name + ">");
        ++pos_;
        return true;
    }

    // Character data up to the next tag, with entities decoded.
    bool text(std::string* out) {
        out->clear();
        while (pos_ < s_.size() && s_[pos_] != '<') {
            if (s_[pos_] != '&') {
                *out += s_[pos_++];
                continue;
            }
            const size_t semi = s_.find(';', pos_);
            // At most nine characters may stand between the ampersand and the semicolon, so a
            // stray ampersand does not swallow text up to some distant semicolon.
            if (semi == std::string::npos || semi - pos_ > 10) return fail("bad entity");
            const std::string entity = s_.substr(pos_ + 1, semi - pos_ - 1);
            pos_ = semi + 1;
            if (entity == "amp")
                *out += '&';
            else if (entity == "lt")
                *out += '<';
            else if (entity == "gt")
                *out += '>';
            else if (entity == "quot")
                *out += '"';
            else if (entity == "apos")
                *out += '\'';
            else if (entity.size() > 1 && entity[0] == '#' && entity[1] != 'x') {
                const long cp = std::strtol(entity.c_str() + 1, nullptr, 10);
                // Output is built byte by byte, so only references that fit one ASCII byte are
                // taken: "&#65;" gives "A", while 200 is refused. Zero and negative values are
                // refused too.
                if (cp <= 0 || cp > 0x7F) return fail("unsupported character reference");
                *out += char(cp);
            } else {
                return fail("unknown entity &" + entity + ";");
            }
        }
        return true;
    }

    bool leaf(const std::string& tag, bool selfClosing, std::string* content) {
        content->clear();
        if (selfClosing) return true;
        return text(content) && closeTag(tag);
    }

    bool number(const std::string& tag, bool selfClosing, PlistValue* out) {
        std::string content;
        if (!leaf(tag, selfClosing, &content)) return false;
        // Leading space is skipped by hand so that blank content leaves begin at the terminator.
        // Otherwise strtod would return begin unchanged, the skipping of trailing space would move
        // end past it, and blank text would pass as zero.
        const char* begin = content.c_str();
        while (*begin == ' ' || *begin == '\n' || *begin == '\t' || *begin == '\r') ++begin;
        char* end = nullptr;
        const double value = std::strtod(begin, &end);
        while (end && (*end == ' ' || *end == '\n' || *end == '\t' || *end == '\r')) ++end;
        if (end == begin || !end || *end != '\0' || !std::isfinite(value))
            return fail("not a number in <" + tag + ">");
        out->type = tag == "integer" ? PlistValue::Type::Integer : PlistValue::Type::Real;
        // Fractions in an integer are cut toward zero: 3.7 becomes 3 and -3.7 becomes -3.
        out->number = tag == "integer" ? std::trunc(value) : value;
        return true;
    }

    bool parseValue(const std::string& tag, bool selfClosing, PlistValue* out, int depth) {
        if (depth > kMaxDepth) return fail("nested too deeply");
        if (tag == "dict") return dict(selfClosing, out, depth);
        if (tag == "array") return array(selfClosing, out, depth);
        if (tag == "real" || tag == "integer") return number(tag, selfClosing, out);
        if (tag == "true" || tag == "false") {
            out->type = PlistValue::Type::Bool;
            out->flag = tag == "true";
            return selfClosing || closeTag(tag);
        }
        if (tag == "string" || tag == "data" || tag == "date") {
            out->type = PlistValue::Type::String;
            return leaf(tag, selfClosing, &out->text);
        }
        return fail("unknown element <" + tag + ">");
    }

    bool dict(bool selfClosing, PlistValue* out, int depth) {
        out->type = PlistValue::Type::Dict;
        if (selfClosing) return true;
        std::string tag;
        bool closing = false;
        while (nextOpenTag(&tag, &closing)) {
            if (tag != "key" || closing) return fail("expected <key> in <dict>");
            std::string key;
            if (!text(&key) || !closeTag("key")) return false;
            PlistValue value;
            if (!nextOpenTag(&tag, &closing)) return fail("no value for key " + key);
            if (!parseValue(tag, closing, &value, depth + 1)) return false;
            out->entries.emplace_back(std::move(key), std::move(value));
        }
        // The loop also ends when a tag could not be read, so the error is checked before the
        // closing tag is accepted as the normal end.
        return error_.empty() && closeTag("dict");
    }

    bool array(bool selfClosing, PlistValue* out, int depth) {
        out->type = PlistValue::Type::Array;
        if (selfClosing) return true;
        std::string tag;
        bool closing = false;
        while (nextOpenTag(&tag, &closing)) {
            PlistValue value;
            if (!parseValue(tag, closing, &value, depth + 1)) return false;
            out->items.push_back(std::move(value));
        }
        return error_.empty() && closeTag("array");
    }

    const std::string& s_;
    // Never goes past s_.size(); std::string::compare throws for a start beyond the end.
    size_t pos_ = 0;
    std::string error_;
};
}  // namespace

// A linear search in which the first of several equal keys wins. A value that is not a dictionary
// has no entries and gives null. The pointer refers into entries and is invalid once that vector
// changes.
const PlistValue* PlistValue::find(const std::string& key) const {
    for (const auto& entry : entries) {
        if (entry.first == key) return &entry.second;
    }
    return nullptr;
}

// On failure the root may hold the part read before the error, so use it only after true. The
// error pointer may be null, and its string is left alone on success.
bool parsePropertyList(const std::string& xml, PlistValue* root, std::string* error) {
    Parser parser(xml);
    *root = PlistValue();
    if (parser.parseDocument(root)) return true;
    if (error) *error = parser.error();
    return false;
}

}  // namespace engine
