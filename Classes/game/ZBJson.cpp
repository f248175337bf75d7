#include "ZBJson.h"

#include <cstdio>
#include <cstdlib>


namespace zbjson {

void assertionFailed(const char* expression, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: JSON assertion failed: %s\n", file, line, expression);
    std::abort();
}

namespace {
// Forwards SAX events into the document and refuses to nest too deep, so
// neither the document's destruction nor writing it back out can recurse
// without bound.
template <typename Target>
class DepthLimitedHandler {
public:
    explicit DepthLimitedHandler(Target& document) : document_(document) {}

    bool Null() { return document_.Null(); }
    bool Bool(bool b) { return document_.Bool(b); }
    bool Int(int i) { return document_.Int(i); }
    bool Uint(unsigned u) { return document_.Uint(u); }
    bool Int64(int64_t i) { return document_.Int64(i); }
    bool Uint64(uint64_t u) { return document_.Uint64(u); }
    bool Double(double d) { return document_.Double(d); }
    bool RawNumber(const char* s, rapidjson::SizeType length, bool copy) {
        return document_.RawNumber(s, length, copy);
    }
    bool String(const char* s, rapidjson::SizeType length, bool copy) {
        return document_.String(s, length, copy);
    }
    bool Key(const char* s, rapidjson::SizeType length, bool copy) {
        return document_.Key(s, length, copy);
    }
    bool StartObject() { return enter() && document_.StartObject(); }
    bool EndObject(rapidjson::SizeType members) {
        --depth_;
        return document_.EndObject(members);
    }
    bool StartArray() { return enter() && document_.StartArray(); }
    bool EndArray(rapidjson::SizeType elements) {
        --depth_;
        return document_.EndArray(elements);
    }

private:
    bool enter() { return ++depth_ <= kMaxDepth; }

    Target& document_;
    int depth_ = 0;
};

enum class Bytes { kAscii, kWide, kInvalid };

// One pass over the text: a NUL byte would end the stream early and hide
// what follows it; a text of ASCII bytes only is valid UTF-8 as it stands.
Bytes scan(const std::string& text) {
    unsigned char any = 0;
    for (unsigned char c : text) {
        if (c == 0) return Bytes::kInvalid;
        any |= c;
    }
    return any & 0x80 ? Bytes::kWide : Bytes::kAscii;
}

template <unsigned kFlags, typename Target, typename Reader>
bool parseWith(const std::string& text, Target& document, Reader& reader) {
    bool ok = false;
    auto generator = [&](Target& target) {
        rapidjson::MemoryStream stream(text.data(), text.size());
        DepthLimitedHandler<Target> handler(target);
        ok = !reader.template Parse<kFlags>(stream, handler).IsError();
        return ok;
    };
    document.Populate(generator);
    return ok;
}

// The iterative parse never recurses at all. The recursive one is faster and
// just as bounded: it asks the handler before each descent, so the depth cap
// stops it at kMaxDepth levels. UTF-8 is checked only when the text holds
// bytes above ASCII.
template <unsigned kWalk, typename Target, typename Reader>
bool parseInto(const std::string& text, Target& document, Reader& reader) {
    document.SetNull();
    const Bytes bytes = scan(text);
    constexpr unsigned kValidating = kWalk | rapidjson::kParseValidateEncodingFlag;
    const bool ok = bytes == Bytes::kAscii  ? parseWith<kWalk>(text, document, reader)
                    : bytes == Bytes::kWide ? parseWith<kValidating>(text, document, reader)
                                            : false;
    if (!ok) document.SetNull();
    return ok;
}
}  // namespace

bool parse(const std::string& text, rapidjson::Document& document) {
    rapidjson::Reader reader;
    return parseInto<rapidjson::kParseIterativeFlag>(text, document, reader);
}

Parser::Parser()
    : valueAllocator_(valueMemory_, sizeof(valueMemory_)),
      stackAllocator_(stackMemory_, sizeof(stackMemory_)),
      document_(&valueAllocator_, kStackCapacity, &stackAllocator_) {}

Parser::~Parser() = default;

const rapidjson::Value& Parser::parse(const std::string& text) {
    // The previous value is dropped: start over in the fixed memory.
    document_.SetNull();
    valueAllocator_.Clear();
    stackAllocator_.Clear();
    parseInto<rapidjson::kParseNoFlags>(text, document_, reader_);
    return document_;
}

const rapidjson::Value* findMember(const rapidjson::Value& value, const char* key) {
    if (!value.IsObject()) return nullptr;
    auto it = value.FindMember(key);
    return it == value.MemberEnd() ? nullptr : &it->value;
}

bool readInt(const rapidjson::Value& object, const char* key, int32_t& out) {
    const rapidjson::Value* v = findMember(object, key);
    if (!v || !v->IsInt()) return false;
    out = v->GetInt();
    return true;
}

bool readString(const rapidjson::Value& object, const char* key, std::string& out) {
    const rapidjson::Value* v = findMember(object, key);
    if (!v || !v->IsString()) return false;
    out.assign(v->GetString(), v->GetStringLength());
    return true;
}

int32_t intMemberOf(const std::string& text, const char* key, int32_t fallback) {
    rapidjson::Document document;
    parse(text, document);
    readInt(document, key, fallback);
    return fallback;
}

std::string write(const rapidjson::Value& value) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    value.Accept(writer);
    return std::string(buffer.GetString(), buffer.GetSize());
}

ObjectWriter::ObjectWriter() : writer_(buffer_) { writer_.StartObject(); }

ObjectWriter& ObjectWriter::add(const char* key, int32_t value) {
    writer_.Key(key);
    writer_.Int(value);
    return *this;
}

ObjectWriter& ObjectWriter::add(const char* key, const std::string& value) {
    writer_.Key(key);
    writer_.String(value.data(), static_cast<rapidjson::SizeType>(value.size()));
    return *this;
}

ObjectWriter& ObjectWriter::add(const char* key, const rapidjson::Value& value) {
    writer_.Key(key);
    value.Accept(writer_);
    return *this;
}

ObjectWriter& ObjectWriter::addNull(const char* key) {
    writer_.Key(key);
    writer_.Null();
    return *this;
}

ObjectWriter& ObjectWriter::beginObject(const char* key) {
    if (key) writer_.Key(key);
    writer_.StartObject();
    return *this;
}

ObjectWriter& ObjectWriter::endObject() {
    writer_.EndObject();
    return *this;
}

ObjectWriter& ObjectWriter::beginArray(const char* key) {
    writer_.Key(key);
    writer_.StartArray();
    return *this;
}

ObjectWriter& ObjectWriter::endArray() {
    writer_.EndArray();
    return *this;
}

std::string ObjectWriter::finish() {
    writer_.EndObject();
    return std::string(buffer_.GetString(), buffer_.GetSize());
}

}  // namespace zbjson
