// zanbeck: the game on the desktop. See --help.
#include <cstdio>
#include <string>
#include <vector>

#include "CommandLine.h"
#include "DesktopGame.h"

int main(int argc, char** argv) {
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
