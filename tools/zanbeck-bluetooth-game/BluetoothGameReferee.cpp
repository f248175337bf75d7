#include "BluetoothGameReferee.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "RadioSocket.h"

namespace {
constexpr int kChipsInGame = 100;
constexpr int kPollMs = 100;  // milliseconds between looks at the clock

// One side running in a child process.
struct Side {
    Side(const char* role, std::string nameFile) : role(role), nameFile(std::move(nameFile)) {}

    const char* role;  // "host" or "guest"
    std::string nameFile;
    pid_t pid = -1;
    int output = -1;  // read end of the child's standard output
    std::string text;
    // Filled in by waitpid() and read with the wait macros; it is not a plain exit code.
    int status = -1;
};

// A folder of this game's own for the two name files.
std::string makePrivateFolder() {
    // A TMPDIR that is set but empty counts as unset. An empty return value means that no folder
    // could be made, which run() checks.
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/zanbeck-bluetooth-XXXXXX";
    return ::mkdtemp(pattern.data()) ? pattern : std::string();
}

bool writeName(const std::string& file, const std::string& name) {
    std::ofstream out(file, std::ios::trunc);
    out << name;
    return static_cast<bool>(out);
}

// Starts the game as one side; its standard output comes back through a pipe.
bool spawn(Side& side, const BluetoothGameReferee::Options& options, uint16_t port) {
    int pipeEnds[2];
    if (::pipe2(pipeEnds, O_CLOEXEC) != 0) return false;
    std::vector<std::string> args = {options.zanbeck};
    if (!options.windows) args.push_back("--headless");
    args.insert(args.end(), {"--autoplay", "--bluetooth", side.role});
    args.insert(args.end(), options.extraArgs.begin(), options.extraArgs.end());
    if (!options.records.empty()) {
        const std::string base = options.records + "/" + side.role;
        args.insert(args.end(), {"--record", base + ".jsonl"});
        for (const std::string& at : options.shots)
            args.insert(args.end(), {"--screenshot-at", at + ":" + base + "-" + at + ".png"});
    }
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const std::string portText = std::to_string(port);
    side.pid = ::fork();
    if (side.pid == 0) {
        ::dup2(pipeEnds[1], STDOUT_FILENO);
        ::setenv("ZANBECK_RADIO_DISCOVERY_PORT", portText.c_str(), 1);
        ::setenv("ZANBECK_RADIO_BIND", "127.0.0.1", 1);  // nothing leaves this computer
        ::setenv("ZANBECK_RADIO_NAME_FILE", side.nameFile.c_str(), 1);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(pipeEnds[1]);
    if (side.pid < 0) {
        ::close(pipeEnds[0]);
        return false;
    }
    side.output = pipeEnds[0];
    return true;
}

// Reads what the sides print until both have closed their output or the
// limit has passed; then kills what still runs and collects both.
void watch(Side (&sides)[2], double limitSeconds) {
    // The steady clock is unaffected by changes to the system time, so the limit measures real
    // waiting.
    const auto start = std::chrono::steady_clock::now();
    const auto limit = std::chrono::duration<double>(limitSeconds);
    for (;;) {
        // The list is rebuilt in every round, so a side that has closed its output drops out, and
        // an empty list ends the loop.
        std::vector<pollfd> fds;
        for (const Side& s : sides)
            if (s.output >= 0) fds.push_back(pollfd{s.output, POLLIN, 0});
        if (fds.empty() || std::chrono::steady_clock::now() - start > limit) break;
        // Times out after kPollMs even if both sides are silent, so that the limit is looked at
        // again. An interrupted poll is simply retried.
        if (::poll(fds.data(), fds.size(), kPollMs) <= 0) continue;
        for (Side& s : sides) {
            if (s.output < 0) continue;
            // Positions in fds need not match those in sides once one has closed, so each side is
            // asked again without waiting. This keeps read() from blocking on a silent side while
            // the other has text.
            pollfd p{s.output, POLLIN, 0};
            if (::poll(&p, 1, 0) <= 0) continue;
            char buffer[4096];
            const ssize_t got = ::read(s.output, buffer, sizeof(buffer));
            if (got > 0) {
                s.text.append(buffer, static_cast<size_t>(got));
            } else {
                ::close(s.output);
                // Reached at the end of the output or on a read error; -1 marks the side as
                // finished reading.
                s.output = -1;
            }
        }
    }
    for (Side& s : sides) {
        if (s.pid <= 0) continue;
        if (s.output >= 0) {  // out of time
            ::kill(s.pid, SIGKILL);
            ::close(s.output);
            s.output = -1;
        }
        ::waitpid(s.pid, &s.status, 0);
    }
}

// The last line a side printed.
std::string lastLine(const std::string& text) {
    // Closing line breaks are skipped first. For "a\nb\n" the end moves back to 3, the break
    // before it is found at 1, and the result is "b". Text without any break is returned whole.
    size_t end = text.size();
    while (end > 0 && text[end - 1] == '\n') --end;
    const size_t start = text.rfind('\n', end == 0 ? 0 : end - 1);
    return text.substr(start == std::string::npos ? 0 : start + 1,
                       end - (start == std::string::npos ? 0 : start + 1));
}
}  // namespace

bool BluetoothGameReferee::readResult(const std::string& line, Result& result) {
    char winner[16] = {};
    int player = -1, opponent = -1, used = 0;
    // The width of 15 leaves room for the closing zero in winner. %n stores how many characters
    // were consumed and does not add to the count of 3; comparing it with the line's length
    // rejects anything after the last number.
    if (std::sscanf(line.c_str(), "winner: %15[a-z]; chips: player %d, opponent %d%n", winner,
                    &player, &opponent, &used) != 3 ||
        static_cast<size_t>(used) != line.size())
        return false;
    const std::string who = winner;
    // result is written only after this check, so a rejected line leaves it untouched. "winner:
    // player; chips: player 100, opponent 0" gives true, 100 and 0.
    if ((who != "player" && who != "opponent") || player < 0 || opponent < 0) return false;
    result = Result{who == "player", player, opponent};
    return true;
}

bool BluetoothGameReferee::agree(const Result& host, const Result& guest) {
    // Each side calls itself the player, so the reports must mirror each other: a host with won,
    // 60, 40 agrees with a guest with lost, 40, 60. The chips must also add up to kChipsInGame, so
    // two matching but wrong totals fail.
    return host.playerWon != guest.playerWon && host.playerChips == guest.opponentChips &&
           host.opponentChips == guest.playerChips &&
           host.playerChips + host.opponentChips == kChipsInGame;
}

int BluetoothGameReferee::run(const Options& options, std::ostream& out) {
    // Held while the game runs, so that no other game on this computer
    // announces on the same port.
    uint16_t port = 0;
    int reserved = radio::openSearcher(0, &port);
    const std::string folder = makePrivateFolder();
    Side sides[2] = {{"host", folder + "/host-name"}, {"guest", folder + "/guest-name"}};
    bool started = reserved >= 0 && !folder.empty();
    for (Side& s : sides)
        started = started && writeName(s.nameFile, std::string("Zanbeck ") + s.role) &&
                  spawn(s, options, port);
    if (started) {
        const double limit = options.wallClockLimit > 0 ? options.wallClockLimit
                             : options.windows          ? Options::kWindowsLimit
                                                        : Options::kHeadlessLimit;
        watch(sides, limit);
    } else {
        out << "bluetooth game: could not start both sides\n";
        for (Side& s : sides) {  // the one that did start, if any
            if (s.pid <= 0) continue;
            ::kill(s.pid, SIGKILL);
            ::waitpid(s.pid, &s.status, 0);
        }
    }
    radio::closeSocket(reserved);
    for (const Side& s : sides) ::unlink(s.nameFile.c_str());
    if (!folder.empty()) ::rmdir(folder.c_str());
    if (!started) return 1;

    Result results[2];
    bool ok = true;
    for (int i = 0; i < 2; ++i) {
        const Side& s = sides[i];
        const std::string line = lastLine(s.text);
        const bool exited = WIFEXITED(s.status) && WEXITSTATUS(s.status) == 0;
        const bool read = readResult(line, results[i]);
        out << s.role << ": " << (line.empty() ? "(nothing)" : line);
        if (!exited) {
            out << " [" << (WIFSIGNALED(s.status) ? "killed or out of time" : "failed") << ']';
        }
        out << '\n';
        ok = ok && exited && read;
    }
    if (!ok || !agree(results[0], results[1])) {
        out << "bluetooth game FAILED" << (ok ? ": the two sides tell different games" : "")
            << '\n';
        return 1;
    }
    out << "bluetooth game passed: both sides tell the same game\n";
    return 0;
}
