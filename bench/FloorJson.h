// The JSON work of a floor, written apart from the game's JSON layer and
// sharing nothing with it but RapidJSON, the library every wire text of the
// game must go through: texts parsed where they lie by RapidJSON's own SAX
// reader, each receiver keeping only the members it uses (no document is
// built), with the checks any reader of ours must make (no NUL byte, nesting
// capped, strings well-formed UTF-8, numbers finite); texts written by
// RapidJSON's compact writer, used plainly, into a reused buffer.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include <rapidjson/reader.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "game/ZBJsonDepth.h"

namespace zbbench {

// Whether a decoded string is well-formed UTF-8 (no surrogate halves, no
// overlong forms), one byte at a time.
inline bool isUtf8(const char* text, size_t size) {
    const auto* s = reinterpret_cast<const unsigned char*>(text);
    size_t i = 0;
    while (i < size) {
        const unsigned c = s[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        size_t more;
        unsigned least;
        if (c >= 0xc2 && c <= 0xdf) {
            more = 1, least = 0x80;
        } else if (c >= 0xe0 && c <= 0xef) {
            more = 2, least = 0x800;
        } else if (c >= 0xf0 && c <= 0xf4) {
            more = 3, least = 0x10000;
        } else {
            return false;
        }
        if (size - i <= more) return false;
        unsigned code = c & (0x3f >> more);
        for (size_t k = 1; k <= more; ++k) {
            if ((s[i + k] & 0xc0) != 0x80) return false;
            code = code << 6 | (s[i + k] & 0x3f);
        }
        if (code < least || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff)) return false;
        i += more + 1;
    }
    return true;
}

// A reader's view of one text: the members it uses, by the depth they sit
// at and their key. Receiver provides
//   int slotOf(int depth, const char* key, size_t length)  // -1: not used
//   void integer(int slot, int32_t value)
//   void string(int slot, const char* text, size_t length)
template <typename Receiver>
class FloorHandler {
  public:
    explicit FloorHandler(Receiver& receiver) : receiver_(receiver) {}

    bool Null() { return value(); }
    bool Bool(bool) { return value(); }
    bool Int(int i) {
        if (slot_ >= 0) receiver_.integer(slot_, i);
        return value();
    }
    bool Uint(unsigned u) {
        if (slot_ >= 0 && u <= unsigned(INT32_MAX)) receiver_.integer(slot_, int32_t(u));
        return value();
    }
    bool Int64(int64_t) { return value(); }
    bool Uint64(uint64_t) { return value(); }
    bool Double(double d) { return std::isfinite(d) && value(); }
    bool RawNumber(const char*, rapidjson::SizeType, bool) { return false; }
    bool String(const char* s, rapidjson::SizeType length, bool) {
        if (!isUtf8(s, length)) return false;
        if (slot_ >= 0) receiver_.string(slot_, s, length);
        return value();
    }
    bool Key(const char* s, rapidjson::SizeType length, bool) {
        if (!isUtf8(s, length)) return false;
        slot_ = receiver_.slotOf(depth_, s, length);
        return true;
    }
    bool StartObject() { return enter(); }
    bool EndObject(rapidjson::SizeType) { return leave(); }
    bool StartArray() { return enter(); }
    bool EndArray(rapidjson::SizeType) { return leave(); }

  private:
    bool value() {
        slot_ = -1;
        return true;
    }
    bool enter() {
        slot_ = -1;
        return ++depth_ <= zbjson::kMaxDepth;  // as deep as the game's texts may nest
    }
    bool leave() {
        --depth_;
        return true;
    }

    Receiver& receiver_;
    int depth_ = 0;
    int slot_ = -1;
};

// Reads a text the reader owns where it lies (size bytes and a NUL after
// them), its strings decoded in place. False when the text is refused. Made
// in line as a whole, so that the stream stays in registers.
template <typename Receiver>
[[gnu::flatten]] bool readInPlace(rapidjson::Reader& reader, char* text, size_t size,
                                  Receiver& receiver) {
    rapidjson::InsituStringStream in(text);
    FloorHandler<Receiver> handler(receiver);
    const bool parsed = !reader.Parse<rapidjson::kParseInsituFlag>(in, handler).IsError();
    // A NUL byte reads as the end of the text before the text ends.
    return parsed && in.Tell() == size;
}
template <typename Receiver>
bool readInPlace(rapidjson::Reader& reader, std::string& text, Receiver& receiver) {
    return readInPlace(reader, &text[0], text.size(), receiver);
}

// What a server must read of a command: its name, and of its "params" the
// name, the user index, the pick, the action and the chips.
struct CommandReader {
    enum Slot { kCommand, kUserId, kUserIndex, kSelected, kAction, kCoin, kSlots };
    int slotOf(int depth, const char* key, size_t length) const {
        if (depth == 1) return length == 7 && std::memcmp(key, "command", 7) == 0 ? kCommand : -1;
        if (depth != 2) return -1;
        switch (length) {
            case 4:
                return std::memcmp(key, "coin", 4) == 0 ? kCoin : -1;
            case 6:
                return std::memcmp(key, "action", 6) == 0 ? kAction : -1;
            case 7:
                return std::memcmp(key, "user_id", 7) == 0 ? kUserId : -1;
            case 8:
                return std::memcmp(key, "selected", 8) == 0 ? kSelected : -1;
            case 10:
                return std::memcmp(key, "user_index", 10) == 0 ? kUserIndex : -1;
            default:
                return -1;
        }
    }
    void integer(int slot, int32_t value) { values[slot] = value; }
    void string(int slot, const char* text, size_t length) {
        if (slot == kCommand) command = commandOf(text, length);
        if (slot == kUserId) name.assign(text, length);  // the sender's name, kept
    }
    // The index of a command's name among the five, or -1.
    static int commandOf(const char* text, size_t length) {
        static const char* const kNames[] = {"a_u", "s_f_c", "r_f_c", "r_c", "bet"};
        for (int i = 0; i < 5; ++i) {
            if (std::strlen(kNames[i]) == length && std::memcmp(text, kNames[i], length) == 0)
                return i;
        }
        return -1;
    }
    static constexpr int kBet = 4;
    int32_t values[kSlots] = {};
    int command = -1;
    std::string name;
};

// The writer calls that make texts, kept flat one after the other: what a
// sender does to write a text, and nothing more. Made from texts by a plain
// reading of them (outside the measured work).
class Script {
  public:
    // Adds the calls that write the text; returns the first call's index
    // (the calls of one text run up to the next text's first).
    size_t add(const std::string& text) {
        const size_t first = calls_.size();
        rapidjson::Reader reader;
        rapidjson::StringStream in(text.c_str());
        Recorder recorder{*this};
        reader.Parse(in, recorder);
        return first;
    }
    size_t size() const { return calls_.size(); }

    // Writes the calls [first, end) with writer, which must be reset.
    template <typename Writer>
    void write(Writer& writer, size_t first, size_t end) const {
        for (size_t i = first; i < end; ++i) {
            const Call& c = calls_[i];
            const char* text = text_.data() + c.offset;
            switch (c.kind) {
                case Kind::kStartObject:
                    writer.StartObject();
                    break;
                case Kind::kEndObject:
                    writer.EndObject();
                    break;
                case Kind::kStartArray:
                    writer.StartArray();
                    break;
                case Kind::kEndArray:
                    writer.EndArray();
                    break;
                case Kind::kKey:
                    writer.Key(text, c.length);
                    break;
                case Kind::kString:
                    writer.String(text, c.length);
                    break;
                case Kind::kInt:
                    writer.Int(int(c.number));
                    break;
                case Kind::kOther:
                    writer.Int64(c.number);
                    break;
            }
        }
    }
    // Whether the call starts a time stamp: the member "server_time" or
    // "device_time", whose value a sender reads from the clock.
    bool isStamp(size_t call) const { return calls_[call].stamp; }

  private:
    enum class Kind : uint8_t {
        kStartObject,
        kEndObject,
        kStartArray,
        kEndArray,
        kKey,
        kString,
        kInt,
        kOther
    };
    struct Call {
        Kind kind;
        bool stamp;
        rapidjson::SizeType length;  // of a key or string
        size_t offset;               // of a key or string in text_
        int64_t number;
    };
    struct Recorder : rapidjson::BaseReaderHandler<rapidjson::UTF8<>, Recorder> {
        explicit Recorder(Script& s) : script(s) {}
        bool StartObject() { return add(Kind::kStartObject); }
        bool EndObject(rapidjson::SizeType) { return add(Kind::kEndObject); }
        bool StartArray() { return add(Kind::kStartArray); }
        bool EndArray(rapidjson::SizeType) { return add(Kind::kEndArray); }
        bool Key(const char* s, rapidjson::SizeType n, bool) {
            const bool stamp = (n == 11 && (std::memcmp(s, "server_time", n) == 0 ||
                                            std::memcmp(s, "device_time", n) == 0));
            return add(Kind::kKey, s, n, 0, stamp);
        }
        bool String(const char* s, rapidjson::SizeType n, bool) { return add(Kind::kString, s, n); }
        bool Int(int i) { return add(Kind::kInt, nullptr, 0, i); }
        bool Uint(unsigned u) { return add(Kind::kInt, nullptr, 0, int64_t(u)); }
        bool Int64(int64_t i) { return add(Kind::kOther, nullptr, 0, i); }
        bool Default() { return false; }  // the game writes nothing else
        bool add(Kind kind, const char* s = nullptr, rapidjson::SizeType n = 0, int64_t number = 0,
                 bool stamp = false) {
            script.calls_.push_back(Call{kind, stamp, n, script.text_.size(), number});
            if (s) script.text_.append(s, n);
            return true;
        }
        Script& script;
    };
    std::vector<Call> calls_;
    std::string text_;
};

// RapidJSON's compact writer into a buffer reused from text to text.
class FloorWriter {
  public:
    FloorWriter() : writer_(buffer_) {}
    FloorWriter(const FloorWriter&) = delete;
    FloorWriter& operator=(const FloorWriter&) = delete;

    // Writes the text of script's calls [first, end); there until the next.
    [[gnu::flatten]] const rapidjson::StringBuffer& write(const Script& script, size_t first,
                                                          size_t end) {
        buffer_.Clear();
        writer_.Reset(buffer_);
        script.write(writer_, first, end);
        return buffer_;
    }

  private:
    rapidjson::StringBuffer buffer_;
    rapidjson::Writer<rapidjson::StringBuffer> writer_;
};

}  // namespace zbbench
