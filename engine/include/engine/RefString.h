// An engine object holding one text, so that texts can live in
// reference-counted records and in retaining containers.
#pragma once

#include <string>

#include "engine/Ref.h"

namespace engine {

class RefString : public Ref {
  public:
    // A new object holding a copy of text, auto-released.
    static RefString* create(const std::string& text);

    const std::string& getString() const { return text_; }
    const char* getCString() const { return text_.c_str(); }
    // Byte-for-byte equality of the texts; false for null.
    bool isEqual(const RefString* other) const { return other && other->text_ == text_; }

  private:
    explicit RefString(const std::string& text) : text_(text) {}

    const std::string text_;
};

}  // namespace engine
