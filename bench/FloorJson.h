// The JSON work of a floor, with bare RapidJSON and the least of it: texts
// parsed into memory reused from one to the next (where they lie when the
// reader owns them), with the checks any reader of ours must make (no NUL
// byte, valid UTF-8, nesting capped), and written into a reused buffer.
// Floors use this instead of the game's own JSON helper so that they do not
// follow the code they judge.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>

#include <rapidjson/document.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

namespace zbbench {

class FloorJson {
  public:
    static constexpr int kMaxDepth = 64;  // nesting refused beyond, as by the game

    FloorJson()
        : values_(valueMemory_, sizeof valueMemory_),
          stack_(stackMemory_, sizeof stackMemory_),
          document_(&values_, sizeof stackMemory_, &stack_),
          writer_(buffer_) {}
    FloorJson(const FloorJson&) = delete;
    FloorJson& operator=(const FloorJson&) = delete;

    // A text the reader owns, parsed where it lies (size bytes and a NUL);
    // null when refused.
    const rapidjson::Value& parseInPlace(char* text, size_t size) {
        rapidjson::InsituStringStream in(text);
        return parse<rapidjson::kParseInsituFlag>(in, text, size);
    }
    const rapidjson::Value& parseInPlace(std::string& text) {
        return parseInPlace(&text[0], text.size());
    }
    // A text shared with other readers, left as it is.
    const rapidjson::Value& parse(const char* text, size_t size) {
        rapidjson::MemoryStream in(text, size);
        return parse<0>(in, text, size);
    }

    // The compact text of a value, in the reused buffer until the next write.
    const rapidjson::StringBuffer& write(const rapidjson::Value& value) {
        buffer_.Clear();
        writer_.Reset(buffer_);
        value.Accept(writer_);
        return buffer_;
    }

    // The key of a member is this text.
    static bool is(const rapidjson::Value& name, const char* key) {
        const size_t length = std::strlen(key);
        return name.GetStringLength() == length && std::memcmp(name.GetString(), key, length) == 0;
    }

  private:
    using Allocator = rapidjson::MemoryPoolAllocator<>;
    using Document = rapidjson::GenericDocument<rapidjson::UTF8<>, Allocator, Allocator>;
    // The document as the parser's handler, counting how deep it is.
    struct CappedDocument : Document {
        using Document::Document;
        bool StartObject() { return ++depth <= kMaxDepth && Document::StartObject(); }
        bool StartArray() { return ++depth <= kMaxDepth && Document::StartArray(); }
        bool EndObject(rapidjson::SizeType n) { return --depth, Document::EndObject(n); }
        bool EndArray(rapidjson::SizeType n) { return --depth, Document::EndArray(n); }
        int depth = 0;
    };

    // UTF-8 needs checking only where a byte is above ASCII: eight bytes
    // at a time.
    static bool isAscii(const char* text, size_t size) {
        uint64_t any = 0;
        size_t i = 0;
        for (; i + 8 <= size; i += 8) {
            uint64_t word;
            std::memcpy(&word, text + i, 8);
            any |= word;
        }
        for (; i < size; ++i) any |= static_cast<unsigned char>(text[i]);
        return (any & 0x8080808080808080ull) == 0;
    }

    template <unsigned kWhere, typename Stream>
    const rapidjson::Value& parse(Stream& in, const char* text, size_t size) {
        document_.SetNull();
        values_.Clear();
        stack_.Clear();
        document_.depth = 0;
        const bool ascii = isAscii(text, size);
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

    alignas(8) char valueMemory_[4096];
    alignas(8) char stackMemory_[1024];
    Allocator values_, stack_;
    CappedDocument document_;
    rapidjson::Reader reader_;
    rapidjson::StringBuffer buffer_;
    rapidjson::Writer<rapidjson::StringBuffer> writer_;
};

}  // namespace zbbench
