#include "CommandLine.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>

#include "DesktopKeys.h"
#include "ReplaySession.h"

namespace {
// The --window error message spells this limit out as 16384, so the two have to change together.
constexpr int kMaxWindowSide = 16384;  // screen points
// Game seconds: a day. Far beyond any game, and small enough that a frame's
// 1/60 s still moves the clock (at 1e17 it no longer would).
constexpr int kMaxSeconds = 86400;
// Both the error messages and the usage text insert this string, so the limit they state is the
// one parseSeconds enforces.
const std::string kMaxSecondsText = std::to_string(kMaxSeconds);
// Small enough for the conversion to int when the value is stored; the --games error message
// repeats the number by hand.
constexpr long kMaxGames = 100000;  // one autoplay run

// Accepts a decimal number such as "2.5" from 0 to kMaxSeconds, both included, and writes *seconds
// only on success.
bool parseSeconds(const std::string& text, double* seconds) {
    // The sign test also refuses "-0", which would pass the range test below because it compares
    // equal to 0.
    if (text.empty() || text[0] == '-' || text[0] == '+') return false;
    char* end = nullptr;
    // strtod reports a range error only through errno and never clears it, so an older error would
    // otherwise be taken for this one.
    errno = 0;
    const double value = std::strtod(text.c_str(), &end);
    // *end catches trailing text: "5s" stops at the s. The range is written as a negated "inside"
    // test because NaN fails both comparisons, so "nan" is refused here, as is "inf" for being too
    // large.
    if (errno != 0 || *end != '\0' || !(value >= 0 && value <= kMaxSeconds)) return false;
    *seconds = value;
    return true;
}

// Reads a whole decimal integer within min and max, writing *out only on success. strtol by itself
// would skip leading spaces and accept a plus sign, so both are turned away first; a minus sign is
// left to the range.
bool parseInteger(const std::string& text, long min, long max, long* out) {
    if (text.empty() || text[0] == '+' || std::isspace(static_cast<unsigned char>(text[0])))
        return false;
    char* end = nullptr;
    errno = 0;
    const long value = std::strtol(text.c_str(), &end, 10);
    // For --seed the range is that of long itself, so errno alone catches an overflow: strtol then
    // returns LONG_MAX or LONG_MIN, which the comparisons would let through.
    if (errno != 0 || *end != '\0' || value < min || value > max) return false;
    *out = value;
    return true;
}

// Splits at the first x: "1280x720" gives 1280 and 720. In "1280x720x2" the second part is
// "720x2", which parseInteger refuses, and a missing side is an empty string, refused too. The
// outputs are written only once both sides are valid.
bool parseWindow(const std::string& text, int* width, int* height) {
    const size_t x = text.find('x');
    if (x == std::string::npos) return false;
    long w = 0, h = 0;
    if (!parseInteger(text.substr(0, x), 1, kMaxWindowSide, &w) ||
        !parseInteger(text.substr(x + 1), 1, kMaxWindowSide, &h))
        return false;
    *width = int(w);
    *height = int(h);
    return true;
}

// Only the first colon separates, so "2.5:out:1.png" means 2.5 seconds and the file "out:1.png".
// The file is stored before the seconds are checked, so after a false result *shot may be half
// filled and must be dropped.
bool parseScreenshot(const std::string& text, LaunchOptions::Screenshot* shot) {
    const size_t colon = text.find(':');
    if (colon == std::string::npos || colon + 1 == text.size()) return false;
    shot->file = text.substr(colon + 1);
    return parseSeconds(text.substr(0, colon), &shot->seconds);
}

// Starts from a fresh CommandLine, so an Error carries default options and none of those read
// before the bad argument.
CommandLine failure(const std::string& error) {
    CommandLine result;
    result.action = CommandLine::Action::Error;
    result.error = error;
    return result;
}
}  // namespace

CommandLine CommandLine::parse(const std::vector<std::string>& args) {
    CommandLine result;
    LaunchOptions& o = result.options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help" || arg == "-h") {
            result.action = Action::Help;
            return result;
        }
        if (arg == "--version") {
            result.action = Action::Version;
            return result;
        }
        if (arg == "--fullscreen") {
            o.fullscreen = true;
            continue;
        }
        if (arg == "--headless") {
            o.headless = true;
            continue;
        }
        if (arg == "--autoplay") {
            o.autoplay = true;
            continue;
        }
        if (arg == "--mute") {
            o.mute = true;
            continue;
        }
        const bool takesValue = arg == "--lang" || arg == "--window" || arg == "--screenshot-at" ||
                                arg == "--quit-after" || arg == "--seed" || arg == "--bluetooth" ||
                                arg == "--games" || arg == "--opponent" || arg == "--record" ||
                                arg == "--replay";
        if (!takesValue) return failure("unknown option: " + arg);
        if (i + 1 == args.size()) return failure(arg + " needs a value");
        const std::string& value = args[++i];
        if (arg == "--lang") {
            if (value != "ko" && value != "en" && value != "ru")
                return failure("--lang must be ko, en or ru: " + value);
            o.language = value;
        } else if (arg == "--window") {
            if (!parseWindow(value, &o.windowWidth, &o.windowHeight))
                return failure("--window must be WIDTHxHEIGHT, each 1 to 16384: " + value);
        } else if (arg == "--screenshot-at") {
            LaunchOptions::Screenshot shot;
            if (!parseScreenshot(value, &shot))
                return failure("--screenshot-at must be SECONDS:FILE, SECONDS at most " +
                               kMaxSecondsText + ": " + value);
            o.screenshots.push_back(shot);
        } else if (arg == "--bluetooth") {
            if (value != "host" && value != "guest")
                return failure("--bluetooth must be host or guest: " + value);
            o.bluetooth = value;
        } else if (arg == "--record" || arg == "--replay") {
            if (value.empty()) return failure(arg + " needs a file");
            (arg == "--record" ? o.record : o.replay) = value;
        } else if (arg == "--opponent") {
            ZBComputerLevel::Level level = ZBComputerLevel::Level::Normal;
            if (!ZBComputerLevel::fromName(value, &level))
                return failure("--opponent must be normal or expert: " + value);
            o.opponent = level;
        } else if (arg == "--quit-after") {
            double seconds = 0;
            if (!parseSeconds(value, &seconds))
                return failure("--quit-after must be a number of seconds up to " + kMaxSecondsText +
                               ": " + value);
            o.quitAfter = seconds;
        } else if (arg == "--games") {
            long games = 0;
            if (!parseInteger(value, 1, kMaxGames, &games))
                return failure("--games must be a number of games, 1 to 100000: " + value);
            o.games = int(games);
        } else {
            long seed = 0;
            if (!parseInteger(value, LONG_MIN, LONG_MAX, &seed))
                return failure("--seed must be an integer: " + value);
            o.seed = seed;
        }
    }
    if (o.games > 1 && !o.autoplay) return failure("--games needs --autoplay");
    if (!o.replay.empty() && (o.autoplay || !o.record.empty()))
        return failure("--replay plays a record: not with --autoplay or --record");
    // Headless frames run as fast as they can: a run needs an end (a
    // replay ends with its record).
    if (o.headless && !o.autoplay && o.replay.empty() && o.screenshots.empty() && !o.quitAfter)
        return failure("--headless needs --autoplay, --screenshot-at or --quit-after");
    if (!o.bluetooth.empty() && !o.autoplay) return failure("--bluetooth goes with --autoplay");
    return result;
}

std::string CommandLine::usage() {
    return "usage: zanbeck [options]\n"
           "  --help                    show this help and exit\n"
           "  --version                 show the version and exit\n"
           "  --lang ko|en|ru           language of the texts (default: the system's)\n"
           "  --window WxH              window size in screen points (default: as you left\n"
           "                            it; the first time, as big as fits the screen);\n"
           "                            with --headless, the picture size (default 1080x1920)\n"
           "  --fullscreen              start in fullscreen (F11 toggles)\n"
           "  --headless                no window, no display needed: fixed 1/60 s frames,\n"
           "                            as fast as possible; needs --autoplay,\n"
           "                            --screenshot-at or --quit-after to know when to end:\n"
           "                            at the --quit-after time or the end of the autoplay\n"
           "                            game, else after the last screenshot\n"
           "  --screenshot-at S:FILE    write the frame at S seconds of game time to the PNG\n"
           "                            FILE (repeatable)\n"
           "  --quit-after S            quit after S seconds of game time\n"
           "                            (S at most " +
           kMaxSecondsText +
           ", a day, in both)\n"
           "  --seed N                  seed the game's random numbers with N instead of\n"
           "                            the time, for a reproducible game\n"
           "  --autoplay                a built-in player plays one game against the\n"
           "                            computer through the screen, then the program\n"
           "                            prints the winner and the chips and quits\n"
           "  --games N                 with --autoplay: N games one after the other, one\n"
           "                            result line each\n"
           "  --mute                    start with the sound off (M switches it)\n"
           "  --opponent normal|expert  the computer's level in this run (default: the one\n"
           "                            last chosen with L on the title, else normal)\n"
           "  --bluetooth host|guest    with --autoplay: play a Bluetooth game instead, as\n"
           "                            the host (waits for a guest in its room) or the\n"
           "                            guest (joins the first host found); the radio's\n"
           "                            settings come from ZANBECK_RADIO_* (see README)\n"
           "  --record FILE             record the game into FILE (with --games, game N\n"
           "                            into FILE.N) instead of the games folder; runs\n"
           "                            with --headless or --autoplay record only so\n"
           "  --replay FILE             play a recorded game back (see the keys below);\n"
           "                            with --headless, for --screenshot-at pictures\n"
           "keys in the window:\n" +
           DesktopKeys().describe() + ReplaySession::describeKeys() +
           "environment:\n"
           "  ZANBECK_RADIO_NAME_FILE   the file of the device name in the Bluetooth lobby\n"
           "                            (default $XDG_CONFIG_HOME/zanbeck/bluetooth-name)\n"
           "  ZANBECK_RADIO_BIND        the IPv4 address of the interface to announce and\n"
           "                            listen on (default: every interface)\n"
           "  ZANBECK_RADIO_DISCOVERY_PORT  UDP port of the room announcements (47821)\n"
           "  ZANBECK_RADIO_PORT        TCP port of a host's room (default: any free one)\n"
           "  ZANBECK_ASSETS            a folder searched first for the pictures and sounds\n"
           "files, in $XDG_STATE_HOME/zanbeck (default ~/.local/state/zanbeck):\n"
           "  window.json               the window's size, place and fullscreen\n"
           "  statistics.json           games and matches won, lost and cut short\n"
           "  level.json                the computer's level last chosen\n"
           "  opponents.json            what the expert learnt of its last opponents\n"
           "  sound.json                whether the sound is off\n"
           "  games/                    the records of the last games\n";
}
