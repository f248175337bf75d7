// zanbeck-radio-game: a whole game between two processes over the desktop
// radio on loopback, headless. Without options it runs both sides and
// compares them; "--host" or "--join" with "--discovery-port <port>" runs
// one side.
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

#include "RadioGameReferee.h"
#include "RadioGameSide.h"

namespace {
int usage() {
    std::cerr << "usage: zanbeck-radio-game [--host|--join --discovery-port <port>]\n";
    return 2;
}
}  // namespace

int main(int argc, char** argv) {
    if (argc == 1) return RadioGameReferee::run(std::cout);
    RadioGameSide::Options options;
    bool sideGiven = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--host" || arg == "--join") {
            options.host = arg == "--host";
            sideGiven = true;
        } else if (arg == "--discovery-port" && i + 1 < argc) {
            const long port = std::strtol(argv[++i], nullptr, 10);
            if (port <= 0 || port > 65535) return usage();
            options.discoveryPort = static_cast<uint16_t>(port);
        } else {
            return usage();
        }
    }
    if (!sideGiven || options.discoveryPort == 0) return usage();
    return RadioGameSide::run(options, std::cout);
}
