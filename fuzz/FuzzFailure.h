// How a fuzz target stops on a broken invariant: one line on the error
// output, the program's name, what broke and the start of the text it broke
// on, then an abort, so that libFuzzer keeps the input that did it.
#pragma once

#include <errno.h>  // program_invocation_short_name
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace zbfuzz {

// Written to the descriptor itself: targets that quiet the engine's
// messages point the stderr stream elsewhere.
[[noreturn]] inline void fail(const char* what) {
    dprintf(STDERR_FILENO, "%s: %s\n", program_invocation_short_name, what);
    std::abort();
}

[[noreturn]] inline void fail(const char* what, const std::string& text) {
    constexpr size_t kShown = 300;  // bytes of the text
    dprintf(STDERR_FILENO, "%s: %s: %s\n", program_invocation_short_name, what,
            text.substr(0, kShown).c_str());
    std::abort();
}

}  // namespace zbfuzz
