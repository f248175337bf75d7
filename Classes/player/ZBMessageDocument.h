// One parsed server message for the player side. Its values live in a
// buffer inside the object (on the reader's stack): messages are a few
// hundred bytes, so reading one takes nothing from the heap; a larger text
// still parses, its overflow going to the heap.
#pragma once

#include <string>

#include "game/ZBJson.h"

class ZBMessageDocument {
  public:
    // Parses text with zbjson::parse; a text that does not parse reads as null.
    explicit ZBMessageDocument(const std::string& text)
        : pool(buffer, sizeof buffer), document(&pool) {
        zbjson::parse(text, document);
    }
    ZBMessageDocument(const ZBMessageDocument&) = delete;
    ZBMessageDocument& operator=(const ZBMessageDocument&) = delete;

    const rapidjson::Document& get() const { return document; }

  private:
    static constexpr size_t kBufferBytes = 4096;  // a deal message takes about 1 KiB of values

    char buffer[kBufferBytes];
    rapidjson::MemoryPoolAllocator<> pool;
    rapidjson::Document document;
};
