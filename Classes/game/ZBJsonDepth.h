// How deep a wire text may nest: the one limit every reader of the game's
// texts keeps (a deeper text is treated as one that is not valid JSON).
// Writing a document back out is recursive, so an echo of a deeper text
// could overflow the stack.
#pragma once

namespace zbjson {

constexpr int kMaxDepth = 64;  // objects and arrays, one inside another

}  // namespace zbjson
