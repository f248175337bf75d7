#include "ZBJson.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/Utf8.h"

namespace zbjson {

bool isWellFormedString(const char* text, size_t size) {
    return engine::utf8::isValid(text, size);
}

namespace {
// Takes the double a number's text holds; anything else is refused.
struct DoubleReader : rapidjson::BaseReaderHandler<rapidjson::UTF8<>, DoubleReader> {
    bool Double(double d) {
        value = d;
        return true;
    }
    bool Default() { return false; }
    double value = 0;
};
}  // namespace

bool isWritableNumber(double number) {
    // A literal past the largest double is read as infinity, which the
    // writer has no form for.
    if (!std::isfinite(number)) return false;
    // The parse does not read every double's digits exactly (its exact mode
    // overflows on some long numbers): a double is taken only when the
    // writer's digits for it read as itself.
    char text[32];  // the writer's longest double has 25 bytes
    *rapidjson::internal::dtoa(number, text) = '\0';
    rapidjson::StringStream stream(text);
    DoubleReader read;
    rapidjson::Reader reader;
    return !reader.Parse(stream, read).IsError() && read.value == number;
}

void assertionFailed(const char* expression, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: JSON assertion failed: %s\n", file, line, expression);
    std::abort();
}

namespace {
// A text read where it lies (a const one) or decoded in place (a caller's
// own, given up for it).
rapidjson::MemoryStream streamOf(const std::string& text) {
    return rapidjson::MemoryStream(text.data(), text.size());
}
rapidjson::InsituStringStream streamOf(std::string& text) {
    return rapidjson::InsituStringStream(&text[0]);
}

template <unsigned kFlags, typename Text, typename Target, typename Reader>
bool parseWith(Text& text, Target& document, Reader& reader) {
    bool ok = false;
    auto generator = [&](auto&) {
        auto stream = streamOf(text);
        // The values reach the document through the checks, so that neither
        // its destruction nor writing it back out can recurse without bound.
        CheckedHandler<Target> checked(document);
        // A NUL byte ends the stream before the text ends.
        ok = !reader.template Parse<kFlags>(stream, checked).IsError() &&
             stream.Tell() == text.size();
        return ok;
    };
    document.Populate(generator);
    return ok;
}

// The iterative parse never recurses at all. The recursive one is faster and
// just as bounded: it asks the handler before each descent, so the depth cap
// stops it at kMaxDepth levels.
//
// UTF-8 is checked by the handler on each decoded string, escapes included,
// not by the library's own check: that one takes all the bytes a lead byte
// announces before looking at any, and the in-place stream knows its end
// only by the NUL after it, so a text ending inside a sequence was read past
// its end. Without it, the library copies a string a byte at a time and
// stops at that NUL.
template <unsigned kWalk, typename Text, typename Target, typename Reader>
bool parseInto(Text& text, Target& document, Reader& reader) {
    document.SetNull();
    const bool ok = parseWith<kWalk>(text, document, reader);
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

// Everything the parse calls is made in line here, so the stream stays in
// registers while a string is read instead of being stored and loaded again
// around every value it hands on.
[[gnu::flatten]] const rapidjson::Value& Parser::parseInPlace(std::string& text) {
    document_.SetNull();
    valueAllocator_.Clear();
    stackAllocator_.Clear();
    parseInto<rapidjson::kParseInsituFlag>(text, document_, reader_);
    return document_;
}

int readInts(const rapidjson::Value& object, std::initializer_list<IntMember> members) {
    constexpr size_t kMost = 16;  // members asked for at once
    if (!object.IsObject() || members.size() > kMost) return 0;
    bool found[kMost] = {};
    int count = 0;
    for (const auto& member : object.GetObject()) {
        size_t i = 0;
        for (const IntMember& m : members) {
            if (!found[i] && isKey(member.name, m.key, m.length)) {
                found[i] = true;
                if (member.value.IsInt()) {
                    *m.out = member.value.GetInt();
                    ++count;
                }
                break;
            }
            ++i;
        }
        if (size_t(count) == members.size()) break;
    }
    return count;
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

namespace {
// Outputs of writers gone, for the next ones: at most this many.
constexpr size_t kKeptOutputs = 8;
// Never destroyed: writers may still go during static destruction.
std::vector<std::unique_ptr<ObjectWriter::Output>>& keptOutputs() {
    static auto* outputs = new std::vector<std::unique_ptr<ObjectWriter::Output>>();
    return *outputs;
}
std::unique_ptr<ObjectWriter::Output> takeOutput() {
    auto& kept = keptOutputs();
    if (kept.empty()) return std::make_unique<ObjectWriter::Output>();
    std::unique_ptr<ObjectWriter::Output> output = std::move(kept.back());
    kept.pop_back();
    output->buffer.Clear();
    output->writer.Reset(output->buffer);
    return output;
}
}  // namespace

ObjectWriter::ObjectWriter() : output_(takeOutput()), writer_(output_->writer) {
    writer_.StartObject();
}

ObjectWriter::~ObjectWriter() {
    auto& kept = keptOutputs();
    if (kept.size() < kKeptOutputs) kept.push_back(std::move(output_));
}

ObjectWriter& ObjectWriter::add(Key key, int32_t value) {
    name(key);
    writer_.Int(value);
    return *this;
}

ObjectWriter& ObjectWriter::add(Key key, std::string_view value) {
    name(key);
    writer_.String(value.data(), static_cast<rapidjson::SizeType>(value.size()));
    return *this;
}

ObjectWriter& ObjectWriter::add(Key key, const rapidjson::Value& value) {
    name(key);
    value.Accept(writer_);
    return *this;
}

ObjectWriter& ObjectWriter::addNull(Key key) {
    name(key);
    writer_.Null();
    return *this;
}

ObjectWriter& ObjectWriter::beginObject() {
    writer_.StartObject();
    return *this;
}

ObjectWriter& ObjectWriter::beginObject(Key key) {
    name(key);
    writer_.StartObject();
    return *this;
}

ObjectWriter& ObjectWriter::endObject() {
    writer_.EndObject();
    return *this;
}

ObjectWriter& ObjectWriter::beginArray(Key key) {
    name(key);
    writer_.StartArray();
    return *this;
}

ObjectWriter& ObjectWriter::endArray() {
    writer_.EndArray();
    return *this;
}

std::string ObjectWriter::finish() {
    writer_.EndObject();
    return std::string(output_->buffer.GetString(), output_->buffer.GetSize());
}

}  // namespace zbjson
