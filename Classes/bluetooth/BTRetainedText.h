// The text fields of the lobby's records (room members, hosts found): each
// holds one retained engine string and never null.
#pragma once

#include <string>

#include "engine/RefString.h"

namespace bttext {

// A new string holding text, with one reference for the field.
inline engine::RefString* retained(const std::string& text) {
    engine::RefString* object = engine::RefString::create(text);
    object->retain();
    return object;
}

// Retains value, releases the field's old string and stores value; a null
// value or the same string again changes nothing.
inline void replace(engine::RefString*& field, engine::RefString* value) {
    if (!value || value == field) return;
    value->retain();
    field->release();
    field = value;
}

}  // namespace bttext
