// A reader for XML property lists (the plist 1.0 syntax): dictionaries,
// arrays, strings, reals, integers and booleans. Nesting is capped so a
// hostile file cannot exhaust the stack.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace engine {

struct PlistValue {
    enum class Type { String, Real, Integer, Bool, Array, Dict };

    Type type = Type::String;
    std::string text;               // String (and the raw text of data and date)
    double number = 0;              // Real, Integer
    bool flag = false;              // Bool
    std::vector<PlistValue> items;  // Array
    std::vector<std::pair<std::string, PlistValue>> entries;  // Dict, in file order

    bool isNumber() const { return type == Type::Real || type == Type::Integer; }
    // The value of a dictionary key, or null.
    const PlistValue* find(const std::string& key) const;
};

// Parses a property list whose top element (inside <plist>, or alone) is
// any value. False, with a short reason, when the text is not one.
bool parsePropertyList(const std::string& xml, PlistValue* root, std::string* error);

}  // namespace engine
