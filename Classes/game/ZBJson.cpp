#include "ZBJson.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>

namespace zbjson {

void assertionFailed(const char* expression, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: JSON assertion failed: %s\n", file, line, expression);
    std::abort();
}

namespace {
// Forwards SAX events into the document and refuses to nest too deep, so
// neither the document's destruction nor writing it back out can recurse
// without bound.
class DepthLimitedHandler {
public:
    explicit DepthLimitedHandler(rapidjson::Document& document) : document_(document) {}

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

    rapidjson::Document& document_;
    int depth_ = 0;
};

constexpr unsigned kParseFlags = rapidjson::kParseIterativeFlag | rapidjson::kParseValidateEncodingFlag;
}  // namespace

bool parse(const std::string& text, rapidjson::Document& document) {
    document.SetNull();
    // A NUL byte would end the stream early and hide what follows it.
    if (std::memchr(text.data(), '\0', text.size())) return false;
    bool ok = false;
    auto generator = [&](rapidjson::Document& target) {
        rapidjson::MemoryStream stream(text.data(), text.size());
        rapidjson::Reader reader;
        DepthLimitedHandler handler(target);
        ok = !reader.Parse<kParseFlags>(stream, handler).IsError();
        return ok;
    };
    document.Populate(generator);
    if (!ok) document.SetNull();
    return ok;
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

bool hasInt(const rapidjson::Value& object, const char* key) {
    const rapidjson::Value* v = findMember(object, key);
    return v && v->IsInt();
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
