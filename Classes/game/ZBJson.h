// The one way the game reads and writes JSON texts. Every reader (server,
// controller, computer player, connections) parses through here: nesting is
// capped, UTF-8 is validated, and typed reads never call a getter on a value
// of another type. Include this header instead of RapidJSON's own.
#pragma once

#include "ZBJsonDepth.h"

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

// What a parse accepts is only what write() gives back as the same value: a
// string (a key too) of well-formed UTF-8 once its escapes are decoded, so
// neither a stray byte nor an escaped surrogate half, and a finite number.
bool isWritableNumber(double number);
// The check of a string with a byte above ASCII.
bool isWellFormedString(const char* text, size_t size);
inline bool isWritableString(const char* text, size_t size) {
    // Nearly every string is ASCII, which is UTF-8 as it stands: the full
    // check starts at the first byte above it.
    for (size_t i = 0; i < size; ++i) {
        if (static_cast<unsigned char>(text[i]) >= 0x80)
            return isWellFormedString(text + i, size - i);
    }
    return true;
}

// Parses text into document. Returns false, leaving document null, when the
// text is not valid JSON, holds a string that is not UTF-8 or a number
// beyond a double's range, holds a NUL byte or nests deeper than kMaxDepth.
bool parse(const std::string& text, rapidjson::Document& document);

// Hands the events of RapidJSON's reader on to a handler, with the refusals
// of parse(): nesting capped at kMaxDepth, every string (a key too) UTF-8
// once decoded, every number one the writer gives back.
template <typename Handler>
class CheckedHandler {
  public:
    explicit CheckedHandler(Handler& handler) : handler_(handler) {}

    bool Null() { return handler_.Null(); }
    bool Bool(bool b) { return handler_.Bool(b); }
    bool Int(int i) { return handler_.Int(i); }
    bool Uint(unsigned u) { return handler_.Uint(u); }
    bool Int64(int64_t i) { return handler_.Int64(i); }
    bool Uint64(uint64_t u) { return handler_.Uint64(u); }
    bool Double(double d) { return isWritableNumber(d) && handler_.Double(d); }
    bool RawNumber(const char*, rapidjson::SizeType, bool) { return false; }  // never asked for
    bool String(const char* s, rapidjson::SizeType length, bool copy) {
        return isWritableString(s, length) && handler_.String(s, length, copy);
    }
    bool Key(const char* s, rapidjson::SizeType length, bool copy) {
        return isWritableString(s, length) && handler_.Key(s, length, copy);
    }
    bool StartObject() { return ++depth_ <= kMaxDepth && handler_.StartObject(); }
    bool EndObject(rapidjson::SizeType members) {
        --depth_;
        return handler_.EndObject(members);
    }
    bool StartArray() { return ++depth_ <= kMaxDepth && handler_.StartArray(); }
    bool EndArray(rapidjson::SizeType elements) {
        --depth_;
        return handler_.EndArray(elements);
    }

  private:
    Handler& handler_;
    int depth_ = 0;
};

// Reads a text the caller owns in one pass, where it lies (its strings are
// decoded in place, so the text is changed), handing RapidJSON's events to
// handler with the checks of CheckedHandler: for a reader that needs a few
// members and no document. Returns false when parse() would refuse the
// text (the handler may have seen part of it). Made in line as a whole, so
// that the stream stays in registers.
template <typename Handler>
[[gnu::flatten]] bool readInPlace(std::string& text, Handler& handler) {
    rapidjson::InsituStringStream in(&text[0]);
    CheckedHandler<Handler> checked(handler);
    rapidjson::Reader reader;
    // A NUL byte ends the stream before the text ends.
    return !reader.Parse<rapidjson::kParseInsituFlag>(in, checked).IsError() &&
           in.Tell() == text.size();
}

// A parse context for a reader that parses often (the server): the value and
// the parser's work space live in fixed memory reused from one text to the
// next, so a small text costs no heap allocation. Accepts and refuses the
// same texts as parse(); its recursion is bounded by the same depth cap.
class Parser {
  public:
    using Allocator = rapidjson::MemoryPoolAllocator<>;
    using Document = rapidjson::GenericDocument<rapidjson::UTF8<>, Allocator, Allocator>;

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
    Document document_;
    rapidjson::Reader reader_;  // keeps its work stack between texts
    bool reading_ = false;
};

// The key of a member is this text.
inline bool isKey(const rapidjson::Value& name, const char* key, size_t keyLength) {
    return name.GetStringLength() == keyLength &&
           std::memcmp(name.GetString(), key, keyLength) == 0;
}

// The member of an object whose name is the keyLength bytes of key, or null
// when value is not an object or has no such member.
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
        rapidjson::Writer<rapidjson::StringBuffer> writer{buffer};
    };

  private:
    void name(Key key) { writer_.Key(key.text, static_cast<rapidjson::SizeType>(key.length)); }

    std::unique_ptr<Output> output_;
    rapidjson::Writer<rapidjson::StringBuffer>& writer_;
};

}  // namespace zbjson
