// The one way the game reads and writes JSON texts. Every reader (server,
// controller, computer player, connections) parses through here: nesting is
// capped, UTF-8 is validated, and typed reads never call a getter on a value
// of another type. Include this header instead of RapidJSON's own.
#pragma once

#ifndef RAPIDJSON_HAS_STDSTRING
#define RAPIDJSON_HAS_STDSTRING 1
#endif
// A RapidJSON assertion is a programming error (a getter on the wrong type):
// stop loudly instead of reading garbage. The check is marked as never
// failing, so that it costs the parser next to nothing.
#ifndef RAPIDJSON_ASSERT
namespace zbjson {
[[noreturn, gnu::cold]] void assertionFailed(const char* expression, const char* file, int line);
}
#define RAPIDJSON_ASSERT(x) \
    (__builtin_expect(!!(x), 1) ? (void)0 : ::zbjson::assertionFailed(#x, __FILE__, __LINE__))
#endif

// RapidJSON 1.1 grows its internal stacks from a null pointer by pointer
// arithmetic (null + n), which is harmless but trips clang's pointer-overflow
// check; that one check is waived for RapidJSON's own functions only. The
// standard headers it uses come first so that the waiver stays off them.
#include <inttypes.h>
#include <cassert>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <limits>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#ifdef __clang__
#pragma clang attribute push(__attribute__((no_sanitize("pointer-overflow"))), apply_to = function)
#endif
#include <rapidjson/document.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#ifdef __clang__
#pragma clang attribute pop
#endif

namespace zbjson {

// Deeper texts are treated as texts that are not valid JSON.
constexpr int kMaxDepth = 64;

// Whether every byte is ASCII, so that the text is valid UTF-8 as it stands
// and the parse need not check it. Eight bytes are looked at a time.
inline bool isAscii(const char* text, size_t size) {
    uint64_t any = 0;
    size_t i = 0;
    for (; i + sizeof any <= size; i += sizeof any) {
        uint64_t word;
        std::memcpy(&word, text + i, sizeof word);
        any |= word;
    }
    for (; i < size; ++i) any |= static_cast<unsigned char>(text[i]);
    return (any & 0x8080808080808080ull) == 0;
}

// What a parse accepts is only what write() gives back as the same value: a
// string (a key too) of well-formed UTF-8 once its escapes are decoded, so
// neither a stray byte nor an escaped surrogate half, and a finite number.
bool isWritableString(const char* text, size_t size);
bool isWritableNumber(double number);

// Parses text into document. Returns false, leaving document null, when the
// text is not valid JSON, holds a string that is not UTF-8 or a number
// beyond a double's range, holds a NUL byte or nests deeper than kMaxDepth.
bool parse(const std::string& text, rapidjson::Document& document);

// A parse context for a reader that parses often (the server): the value and
// the parser's work space live in fixed memory reused from one text to the
// next, so a small text costs no heap allocation. Accepts and refuses the
// same texts as parse(); its recursion is bounded by the same depth cap.
class Parser {
  public:
    using Allocator = rapidjson::MemoryPoolAllocator<>;
    using Document = rapidjson::GenericDocument<rapidjson::UTF8<>, Allocator, Allocator>;
    // The document is the parser's handler itself, refusing to nest deeper
    // than kMaxDepth and what cannot be written back: no handler in between
    // to pass every value through.
    struct CappedDocument : Document {
        using Document::Document;
        bool StartObject() { return ++depth <= kMaxDepth && Document::StartObject(); }
        bool StartArray() { return ++depth <= kMaxDepth && Document::StartArray(); }
        bool EndObject(rapidjson::SizeType members) {
            --depth;
            return Document::EndObject(members);
        }
        bool EndArray(rapidjson::SizeType elements) {
            --depth;
            return Document::EndArray(elements);
        }
        bool String(const char* text, rapidjson::SizeType length, bool copy) {
            return isWritableString(text, length) && Document::String(text, length, copy);
        }
        bool Key(const char* text, rapidjson::SizeType length, bool copy) {
            return isWritableString(text, length) && Document::Key(text, length, copy);
        }
        bool Double(double number) { return isWritableNumber(number) && Document::Double(number); }
        int depth = 0;
    };

    Parser();
    ~Parser();
    Parser(const Parser&) = delete;
    Parser& operator=(const Parser&) = delete;

    // The parsed value, or null when the text is not valid; it stays valid
    // until the next call.
    const rapidjson::Value& parse(const std::string& text);
    // The same for a text the caller owns: parsed where it lies, its strings
    // decoded in place and none copied. The text is changed, and the value
    // is valid while the text is and until the next call.
    const rapidjson::Value& parseInPlace(std::string& text);

    // Parses the text in place and hands the value to read, returning what
    // read returns. A text that arrives while an outer one is still being
    // read (a reply or message delivered from inside the reading) gets a
    // parser of its own, so the outer value stays intact.
    template <typename Read>
    auto readInPlace(std::string& text, Read&& read) {
        if (reading_) return read(std::make_unique<Parser>()->parseInPlace(text));
        reading_ = true;
        auto result = read(parseInPlace(text));
        reading_ = false;
        return result;
    }

  private:
    static constexpr size_t kValueMemory = 4096;  // bytes; a command needs about 400
    static constexpr size_t kStackMemory = 1024;  // bytes of the document's build stack
    static constexpr size_t kStackCapacity = 512;

    alignas(8) char valueMemory_[kValueMemory];
    alignas(8) char stackMemory_[kStackMemory];
    Allocator valueAllocator_;
    Allocator stackAllocator_;
    CappedDocument document_;
    rapidjson::Reader reader_;  // keeps its work stack between texts
    bool reading_ = false;
};

// Two texts of one length n, with sizeof(Word) <= n <= 2 * sizeof(Word),
// compared a word at each end (the two may overlap).
template <typename Word>
bool sameByWords(const char* a, const char* b, size_t n) {
    Word headA, headB, tailA, tailB;
    std::memcpy(&headA, a, sizeof(Word));
    std::memcpy(&headB, b, sizeof(Word));
    std::memcpy(&tailA, a + n - sizeof(Word), sizeof(Word));
    std::memcpy(&tailB, b + n - sizeof(Word), sizeof(Word));
    return headA == headB && tailA == tailB;
}
// The key of a member is this text.
inline bool isKey(const rapidjson::Value& name, const char* key, size_t keyLength) {
    if (name.GetStringLength() != keyLength) return false;
    // Keys are short: compared without a call where they fit two words (the
    // command names have three bytes).
    const char* text = name.GetString();
    if (keyLength >= 8 && keyLength <= 16) return sameByWords<uint64_t>(text, key, keyLength);
    if (keyLength >= 4 && keyLength < 8) return sameByWords<uint32_t>(text, key, keyLength);
    if (keyLength >= 2 && keyLength < 4) return sameByWords<uint16_t>(text, key, keyLength);
    if (keyLength == 1) return text[0] == key[0];
    return keyLength == 0 || std::memcmp(text, key, keyLength) == 0;
}

// The member of an object whose name is the keyLength bytes of key, or null
// when value is not an object or has no such member. In line, as are the
// reads below, so that a literal key's length is known where it is written
// and its comparison chosen there.
inline const rapidjson::Value* findMember(const rapidjson::Value& value, const char* key,
                                          size_t keyLength) {
    if (!value.IsObject()) return nullptr;
    for (const auto& member : value.GetObject()) {
        if (isKey(member.name, key, keyLength)) return &member.value;
    }
    return nullptr;
}
// The same for a key up to its NUL.
inline const rapidjson::Value* findMember(const rapidjson::Value& value, const char* key) {
    return findMember(value, key, std::strlen(key));
}

// Typed reads: true and out set when the member exists with that type;
// otherwise false and out unchanged.
inline bool readInt(const rapidjson::Value& object, const char* key, int32_t& out) {
    const rapidjson::Value* v = findMember(object, key);
    if (!v || !v->IsInt()) return false;
    out = v->GetInt();
    return true;
}
// Several integer members in one pass over the object's members: each key
// present as a 32-bit integer sets its out; the others are left unchanged.
// Returns how many were set.
struct IntMember {
    template <size_t N>
    IntMember(const char (&name)[N], int32_t* value) : key(name), length(N - 1), out(value) {}
    const char* key;
    size_t length;  // of the key, known where it is written
    int32_t* out;
};
int readInts(const rapidjson::Value& object, std::initializer_list<IntMember> members);
bool readString(const rapidjson::Value& object, const char* key, std::string& out);
// One integer member of a whole text ("server_code", say), or fallback when
// the text is no object with such an integer.
int32_t intMemberOf(const std::string& text, const char* key, int32_t fallback = -1);

// Compact text of any value.
std::string write(const rapidjson::Value& value);

// RapidJSON's compact writer with a quicker way for the names and texts the
// game writes, which hardly ever need escaping: a text without a character
// to escape is copied in one piece, any other goes through the writer's own
// escaping. Either way the output is the writer's, byte for byte.
class TextWriter : public rapidjson::Writer<rapidjson::StringBuffer> {
  public:
    using Writer::Writer;
    // Writes a member of an object, a name and an integer, as Key() and
    // Int() do: in one piece when the name needs no escaping.
    bool writeIntMember(const char* name, size_t length, int32_t value);
    // Writes a member name or a string value, as Key() and String() do.
    bool writeString(const char* text, size_t length) {
        if (!isPlain(text, length)) return String(text, static_cast<rapidjson::SizeType>(length));
        Prefix(rapidjson::kStringType);
        char* out = os_->Push(length + 2);
        out[0] = '"';
        std::memcpy(out + 1, text, length);
        out[length + 1] = '"';
        return EndValue(true);
    }

  private:
    // Nothing the writer would escape: no control character (NUL included),
    // quote or backslash. Bytes above ASCII are copied by the writer too.
    // Eight bytes are looked at a time (the last eight may overlap).
    static bool isPlain(const char* text, size_t length) {
        if (length >= 8) {
            for (size_t i = 0; i + 8 < length; i += 8) {
                if (escapes(load<uint64_t>(text + i))) return false;
            }
            return !escapes(load<uint64_t>(text + length - 8));
        }
        if (length >= 4) {  // the first and the last four bytes as one word
            return !escapes(load<uint32_t>(text) | uint64_t(load<uint32_t>(text + length - 4))
                                                       << 32);
        }
        for (size_t i = 0; i < length; ++i) {
            const unsigned char c = static_cast<unsigned char>(text[i]);
            if (c < 0x20 || c == '"' || c == '\\') return false;
        }
        return true;
    }
    // Whether any byte of w is one to escape: below 0x20, a quote or a
    // backslash. Exact, as is the test for a zero byte it builds on.
    static constexpr bool escapes(uint64_t w) {
        constexpr uint64_t kEach = 0x0101010101010101ull, kHigh = 0x8080808080808080ull;
        const uint64_t quote = w ^ ('"' * kEach), backslash = w ^ ('\\' * kEach);
        const uint64_t below = (w - 0x20 * kEach) & ~w;
        return ((below | ((quote - kEach) & ~quote) | ((backslash - kEach) & ~backslash)) &
                kHigh) != 0;
    }
    template <typename Word>
    static uint64_t load(const char* text) {
        Word w;
        std::memcpy(&w, text, sizeof w);
        return w;
    }
};

// Builds one compact JSON object member by member, in the order added.
// Its buffer and writer are ones used before (texts are made by the
// thousand), handed back when the writer goes.
class ObjectWriter {
  public:
    // A member name. A literal's length is known where it is written;
    // another's is counted.
    struct Key {
        template <size_t N>
        Key(const char (&literal)[N]) : text(literal), length(N - 1) {}
        template <typename Text,
                  typename = std::enable_if_t<!std::is_array_v<std::remove_reference_t<Text>> &&
                                              std::is_convertible_v<Text, const char*>>>
        Key(Text&& name) : text(name), length(std::strlen(name)) {}
        Key(const char* name, size_t size) : text(name), length(size) {}
        const char* text;
        size_t length;
    };

    ObjectWriter();
    ~ObjectWriter();
    ObjectWriter(const ObjectWriter&) = delete;  // the writer points into the buffer
    ObjectWriter& operator=(const ObjectWriter&) = delete;
    ObjectWriter& add(Key key, int32_t value);
    ObjectWriter& add(Key key, std::string_view value);
    ObjectWriter& add(Key key, const rapidjson::Value& value);
    ObjectWriter& addNull(Key key);
    // Nested objects and arrays: open, add members or elements, close. An
    // object in an array has no name.
    ObjectWriter& beginObject();
    ObjectWriter& beginObject(Key key);
    ObjectWriter& endObject();
    ObjectWriter& beginArray(Key key);
    ObjectWriter& endArray();
    // Closes the outer object and returns the text.
    std::string finish();

    // A buffer and its writer, kept together for the next writer.
    struct Output {
        rapidjson::StringBuffer buffer;
        TextWriter writer{buffer};
    };

  private:
    void name(Key key) { writer_.writeString(key.text, key.length); }

    std::unique_ptr<Output> output_;
    TextWriter& writer_;
};

}  // namespace zbjson
