// zanbeck-bluetooth-game: one Bluetooth game between two copies of the game
// on this computer, played by their built-in players and judged. See
// BluetoothGameReferee.h and the README.
#include <unistd.h>

#include <cstdlib>
#include <iostream>
#include <string>

#include "BluetoothGameReferee.h"

namespace {
int usage(std::ostream& out, int status) {
    out << "usage: zanbeck-bluetooth-game [--zanbeck PATH] [--limit SECONDS] [--windows]\n"
           "                              [-- ZANBECK-OPTIONS...]\n"
           "  --zanbeck PATH   the game to run (default: zanbeck next to this program)\n"
           "  --limit SECONDS  wall-clock time the game may take (default 50, or 1200\n"
           "                   with --windows, where the game runs at its own pace)\n"
           "  --windows        play in two windows instead of headless\n"
           "  --records DIR    each side records its game in DIR/host.jsonl or\n"
           "                   DIR/guest.jsonl (and takes the --shot pictures there)\n"
           "  --shot SECONDS   each side's picture at that game time, DIR/ROLE-SECONDS.png\n"
           "  options after -- go to both sides (e.g. -- --lang ru --seed 7)\n";
    return status;
}

// The zanbeck program in this program's own folder.
std::string besideThisProgram() {
    char path[4096];
    // readlink writes no terminating zero, so the string is built from the length it returns.
    const ssize_t n = ::readlink("/proc/self/exe", path, sizeof(path) - 1);
    if (n <= 0) return "zanbeck";
    std::string self(path, static_cast<size_t>(n));
    // Keeps the path through its last slash: /opt/z/zanbeck-bluetooth-game gives /opt/z/zanbeck.
    // Without a slash, npos + 1 wraps to 0 and only the name is left.
    return self.substr(0, self.rfind('/') + 1) + "zanbeck";
}
}  // namespace

int main(int argc, char** argv) {
    BluetoothGameReferee::Options options;
    options.zanbeck = besideThisProgram();
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--") {
            options.extraArgs.assign(argv + i + 1, argv + argc);
            break;
        }
        if (arg == "--help") return usage(std::cout, 0);
        if (arg == "--windows") {
            options.windows = true;
        } else if (arg == "--records" && i + 1 < argc) {
            options.records = argv[++i];
        } else if (arg == "--shot" && i + 1 < argc) {
            options.shots.push_back(argv[++i]);
        } else if (arg == "--zanbeck" && i + 1 < argc) {
            options.zanbeck = argv[++i];
        } else if (arg == "--limit" && i + 1 < argc) {
            char* end = nullptr;
            options.wallClockLimit = std::strtod(argv[++i], &end);
            if (*end != '\0' || !(options.wallClockLimit > 0)) return usage(std::cerr, 2);
        } else {
            return usage(std::cerr, 2);
        }
    }
    return BluetoothGameReferee::run(options, std::cout);
}
