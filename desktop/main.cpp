// zanbeck: the game on the desktop. See --help.
#include <malloc.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "CommandLine.h"
#include "DesktopGame.h"
#include "engine/FontconfigSource.h"
#include "engine/PixelAllocator.h"

namespace {
// Blocks this large and larger (a card picture being decoded, a label's
// pixels) come from the system and go back to it when freed. Left to
// itself, glibc raises this bound after the first such block is freed, and
// the pictures that come and go through a long session then leave the heap
// ever larger.
constexpr int kSystemBlockBytes = 128 * 1024;
}  // namespace

int main(int argc, char** argv) {
    mallopt(M_MMAP_THRESHOLD, kSystemBlockBytes);
    // Frames and pictures on huge pages: far fewer page faults to fill them.
    engine::usePixelMemoryForSDL();
    // The fonts the desktop's other programs show, as fontconfig finds them.
    engine::FontSource::install(std::make_unique<engine::FontconfigSource>());
    const CommandLine line = CommandLine::parse(std::vector<std::string>(argv + 1, argv + argc));
    switch (line.action) {
        case CommandLine::Action::Help:
            std::fputs(CommandLine::usage().c_str(), stdout);
            return 0;
        case CommandLine::Action::Version:
            std::printf("zanbeck %s\n", ZANBECK_VERSION);
            return 0;
        case CommandLine::Action::Error:
            std::fprintf(stderr, "zanbeck: %s\n%s", line.error.c_str(),
                         CommandLine::usage().c_str());
            return 2;
        case CommandLine::Action::Run:
            break;
    }
    return DesktopGame::run(line.options);
}
