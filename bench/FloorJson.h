// The JSON work of a floor, with bare RapidJSON and the least of it: texts
// parsed into memory reused from one to the next (where they lie when the
// reader owns them), with the checks any reader of ours must make (no NUL
// byte, valid UTF-8, nesting capped), and written into a reused buffer.
// Floors drive RapidJSON's reader themselves instead of the game's parser so
// that they do not follow the code they judge; they share only its
// depth-capped document and its test for an all-ASCII text. They write
// through the game's text writer, RapidJSON's own with a one-piece copy of
// the texts that need no escaping: the least any writer does for them.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include <rapidjson/document.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "game/ZBJson.h"

namespace zbbench {

class FloorJson {
  public:
    FloorJson()
        : values_(valueMemory_, sizeof valueMemory_),
          stack_(stackMemory_, sizeof stackMemory_),
          document_(&values_, kStackCapacity, &stack_),
          writer_(buffer_) {}
    FloorJson(const FloorJson&) = delete;
    FloorJson& operator=(const FloorJson&) = delete;

    // A text the reader owns, parsed where it lies (size bytes and a NUL);
    // null when refused. Made in line as a whole, as the game's own parse
    // is, so that the stream stays in registers.
    [[gnu::flatten]] const rapidjson::Value& parseInPlace(char* text, size_t size) {
        rapidjson::InsituStringStream in(text);
        return parse<rapidjson::kParseInsituFlag>(in, text, size);
    }
    const rapidjson::Value& parseInPlace(std::string& text) {
        return parseInPlace(&text[0], text.size());
    }
    // A text shared with other readers, left as it is.
    [[gnu::flatten]] const rapidjson::Value& parse(const char* text, size_t size) {
        rapidjson::MemoryStream in(text, size);
        return parse<0>(in, text, size);
    }

    // The writer calls that make texts, kept flat one after the other: what
    // a sender does to write a text, and nothing more (no document to walk).
    class Script {
      public:
        // Adds the calls that write the value; returns the first call's index
        // (the calls of one text run up to the next text's first).
        size_t add(const rapidjson::Value& value) {
            const size_t first = calls_.size();
            record(value);
            return first;
        }
        size_t size() const { return calls_.size(); }

      private:
        friend class FloorJson;
        enum class Kind : uint8_t {
            kStartObject,
            kEndObject,
            kStartArray,
            kEndArray,
            kKey,
            kIntMember,  // a name and its integer, written as one
            kString,
            kInt,
            kInt64,
            kDouble,
            kBool,
            kNull
        };
        struct Call {
            Kind kind;
            uint32_t length;  // of a key or string
            int64_t number;   // an integer, the offset of a key or string in text_, a bool
            double real;
            int32_t member = 0;  // the integer of a kIntMember
        };
        void record(const rapidjson::Value& v) {
            if (v.IsObject()) {
                calls_.push_back({Kind::kStartObject, 0, 0, 0});
                for (const auto& m : v.GetObject()) {
                    if (m.value.IsInt()) {
                        calls_.push_back({Kind::kIntMember, m.name.GetStringLength(), keep(m.name),
                                          0, m.value.GetInt()});
                        continue;
                    }
                    calls_.push_back({Kind::kKey, m.name.GetStringLength(), keep(m.name), 0});
                    record(m.value);
                }
                calls_.push_back({Kind::kEndObject, 0, 0, 0});
            } else if (v.IsArray()) {
                calls_.push_back({Kind::kStartArray, 0, 0, 0});
                for (const auto& e : v.GetArray()) record(e);
                calls_.push_back({Kind::kEndArray, 0, 0, 0});
            } else if (v.IsString()) {
                calls_.push_back({Kind::kString, v.GetStringLength(), keep(v), 0});
            } else if (v.IsInt()) {
                calls_.push_back({Kind::kInt, 0, v.GetInt(), 0});
            } else if (v.IsInt64()) {
                calls_.push_back({Kind::kInt64, 0, v.GetInt64(), 0});
            } else if (v.IsNumber()) {
                calls_.push_back({Kind::kDouble, 0, 0, v.GetDouble()});
            } else if (v.IsBool()) {
                calls_.push_back({Kind::kBool, 0, v.GetBool() ? 1 : 0, 0});
            } else {
                calls_.push_back({Kind::kNull, 0, 0, 0});
            }
        }
        int64_t keep(const rapidjson::Value& text) {
            const int64_t offset = int64_t(text_.size());
            text_.append(text.GetString(), text.GetStringLength());
            return offset;
        }
        std::vector<Call> calls_;
        std::string text_;
    };

    // Writes the text whose calls are script's [first, end) into the reused
    // buffer, there until the next write.
    const rapidjson::StringBuffer& write(const Script& script, size_t first, size_t end) {
        buffer_.Clear();
        writer_.Reset(buffer_);
        const char* text = script.text_.data();
        using Kind = Script::Kind;
        for (size_t i = first; i < end; ++i) {
            const Script::Call& c = script.calls_[i];
            switch (c.kind) {
                case Kind::kStartObject:
                    writer_.StartObject();
                    break;
                case Kind::kEndObject:
                    writer_.EndObject();
                    break;
                case Kind::kStartArray:
                    writer_.StartArray();
                    break;
                case Kind::kEndArray:
                    writer_.EndArray();
                    break;
                case Kind::kKey:
                case Kind::kString:
                    writer_.writeString(text + c.number, c.length);
                    break;
                case Kind::kIntMember:
                    writer_.writeIntMember(text + c.number, c.length, c.member);
                    break;
                case Kind::kInt:
                    writer_.Int(int(c.number));
                    break;
                case Kind::kInt64:
                    writer_.Int64(c.number);
                    break;
                case Kind::kDouble:
                    writer_.Double(c.real);
                    break;
                case Kind::kBool:
                    writer_.Bool(c.number != 0);
                    break;
                case Kind::kNull:
                    writer_.Null();
                    break;
            }
        }
        return buffer_;
    }

    // The key of a member is this text.
    static bool is(const rapidjson::Value& name, const char* key) {
        const size_t length = std::strlen(key);
        return name.GetStringLength() == length && std::memcmp(name.GetString(), key, length) == 0;
    }

  private:
    // The game's depth-capped document as the parser's handler: the same
    // refusals, and no handler in between.
    using Allocator = zbjson::Parser::Allocator;
    using Document = zbjson::Parser::Document;
    using CappedDocument = zbjson::Parser::CappedDocument;

    template <unsigned kWhere, typename Stream>
    const rapidjson::Value& parse(Stream& in, const char* text, size_t size) {
        document_.SetNull();
        values_.Clear();
        stack_.Clear();
        document_.depth = 0;
        const bool ascii = zbjson::isAscii(text, size);
        bool parsed = false;
        auto generator = [&](Document&) {
            constexpr unsigned kValidating = kWhere | rapidjson::kParseValidateEncodingFlag;
            parsed = !(ascii ? reader_.Parse<kWhere>(in, document_)
                             : reader_.Parse<kValidating>(in, document_))
                          .IsError();
            return parsed;
        };
        document_.Populate(generator);
        // A NUL byte reads as the end of the text before the text ends.
        if (!parsed || in.Tell() != size) document_.SetNull();
        return document_;
    }

    // The build stack starts at half its memory: the pool keeps its own
    // bookkeeping in the same bytes, and a stack as large as the memory
    // would be taken from the heap at every parse.
    static constexpr size_t kStackCapacity = 512;
    alignas(8) char valueMemory_[4096];
    alignas(8) char stackMemory_[1024];
    Allocator values_, stack_;
    CappedDocument document_;
    rapidjson::Reader reader_;
    rapidjson::StringBuffer buffer_;
    zbjson::TextWriter writer_;
};

}  // namespace zbbench
