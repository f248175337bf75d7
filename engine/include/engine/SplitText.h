// Splitting a text into the pieces between its separators.
#pragma once

#include <string>
#include <vector>

namespace engine {

// The pieces of text between separators: an empty piece between two
// separators is kept, an empty piece after a final separator is not, and an
// empty text has no pieces.
std::vector<std::string> splitText(const std::string& text, char separator);

}  // namespace engine
