// Feeds the JSON layer one text and checks that it accepts only what it can
// write back: a text accepted by any of its parses is accepted by all, and
// writing its value and reading that again gives the same text. The text is
// tried as it is and once more ending in each partial UTF-8 sequence, parsed
// where it lies in memory of exactly its size, so that any read past its end
// meets the sanitizer's guard.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzFailure.h"
#include "game/ZBJson.h"

namespace {
using zbfuzz::fail;

// Every way a character can be cut short, and bytes that start none.
const char* const kPartials[] = {
    "",     "\xC2",     "\xDF",         "\xE0", "\xE0\xA0", "\xED",         "\xED\x9F", "\xEF\xBF",
    "\xF0", "\xF0\x90", "\xF0\x90\x80", "\xF4", "\xF4\x8F", "\xF4\x8F\xBF", "\x80",     "\xFF",
};

void check(const std::string& text, zbjson::Parser& parser) {
    rapidjson::Document document;
    const bool accepted = zbjson::parse(text, document);
    const std::string written = accepted ? zbjson::write(document) : std::string("null");
    if (zbjson::write(parser.parse(text)) != written) fail("the reused parser disagrees", text);
    std::string own(text);
    own.shrink_to_fit();
    if (zbjson::write(parser.parseInPlace(own)) != written) {
        fail("the parse in place disagrees", text);
    }
    if (!accepted) return;
    rapidjson::Document again;
    if (!zbjson::parse(written, again)) fail("what was written back is refused", written);
    if (zbjson::write(again) != written) fail("what was written back reads as another value", text);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static zbjson::Parser parser;
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (const char* partial : kPartials) check(text + partial, parser);
    return 0;
}
