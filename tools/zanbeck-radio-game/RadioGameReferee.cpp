/*
 * Starts the host and the guest as child processes on one reserved discovery port and collects
 * what each prints until both outputs close or the time limit passes. It then reaps both and
 * splits their transcripts into texts and a result line. The game passes only if both sides exited
 * with 0, the host's last text is the finish and the two lists of texts are equal; the result
 * lines are printed but not compared.
 */
#include "RadioGameReferee.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <sstream>
#include <string>
#include <vector>

#include "RadioGameSide.h"
#include "RadioSocket.h"
#include "game/ZBGameTypes.h"
#include "game/ZBJson.h"

namespace {
// One side running in a child process of this program.
struct Child {
    pid_t pid = -1;
    int output = -1;  // read end of the child's standard output
    std::string text;
    // Raw waitpid status. The initial -1 does not read as a normal exit, so a side that was never
    // started counts as failed.
    int status = -1;
};

// A UDP port of this game's own for the announcements, held while the game
// runs so that no other game on this computer hears it.
int reserveDiscoveryPort(uint16_t& port) { return radio::openSearcher(0, &port); }

// Starts this very program with the side's options; its output comes back
// through a pipe.
Child spawn(const char* side, uint16_t port) {
    Child child;
    int pipeEnds[2];
    // With O_CLOEXEC the original pipe ends close at exec and only the copy on standard output
    // stays open, so the parent sees end of file once the side is gone.
    if (::pipe2(pipeEnds, O_CLOEXEC) != 0) return child;
    const std::string portText = std::to_string(port);
    child.pid = ::fork();
    // The child returned here has pid and output both at -1, and run() skips it when polling and
    // reaping.
    if (child.pid < 0) {
        ::close(pipeEnds[0]);
        ::close(pipeEnds[1]);
        return child;
    }
    // Reaches _exit only if execv fails; status 127 then makes the side count as failed, and _exit
    // leaves the parent's copied stream buffers unflushed.
    if (child.pid == 0) {
        ::dup2(pipeEnds[1], STDOUT_FILENO);
        char* const argv[] = {const_cast<char*>("zanbeck-radio-game"), const_cast<char*>(side),
                              const_cast<char*>("--discovery-port"),
                              const_cast<char*>(portText.c_str()), nullptr};
        ::execv("/proc/self/exe", argv);
        ::_exit(127);
    }
    ::close(pipeEnds[1]);
    child.output = pipeEnds[0];
    return child;
}

// The "text" lines of a side's transcript, and its result line.
std::vector<std::string> textsOf(const std::string& transcript, std::string& result) {
    std::vector<std::string> texts;
    std::istringstream lines(transcript);
    for (std::string line; std::getline(lines, line);) {
        // rfind with position 0 matches only at the start of the line, so "text " inside a message
        // does not count; substr(5) drops those five characters.
        if (line.rfind("text ", 0) == 0) texts.push_back(line.substr(5));
        if (line.rfind("result ", 0) == 0) result = line.substr(7);
    }
    return texts;
}

}  // namespace

int RadioGameReferee::run(std::ostream& out) {
    uint16_t port = 0;
    const int reserved = reserveDiscoveryPort(port);
    if (reserved < 0) {
        out << "radio game: no discovery port\n";
        return 1;
    }
    // Index 0 is the host and 1 the guest throughout this method.
    Child sides[2] = {spawn("--host", port), spawn("--join", port)};
    const auto start = std::chrono::steady_clock::now();
    const auto limit = std::chrono::duration<double>(kWallClockLimit);
    for (;;) {
        std::vector<pollfd> fds;
        for (const Child& c : sides)
            if (c.output >= 0) fds.push_back(pollfd{c.output, POLLIN, 0});
        // The poll below waits at most 100 ms, so the limit is checked even while both sides are
        // silent.
        if (fds.empty() || std::chrono::steady_clock::now() - start > limit) break;
        ::poll(fds.data(), fds.size(), 100);
        for (Child& c : sides) {
            if (c.output < 0) continue;
            pollfd p{c.output, POLLIN, 0};
            // The wait above may have ended for the other side only; asking again without waiting
            // keeps read from blocking on this one. A closed pipe also counts as ready, and read
            // then returns 0.
            if (::poll(&p, 1, 0) <= 0) continue;
            char buffer[65536];
            const ssize_t got = ::read(c.output, buffer, sizeof(buffer));
            if (got > 0) {
                c.text.append(buffer, static_cast<size_t>(got));
            } else {
                ::close(c.output);
                // Takes the side out of the poll set and tells the reaping below that it needs no
                // kill.
                c.output = -1;
            }
        }
    }
    for (Child& c : sides) {
        // A pid of -1 must not get through: kill would signal every process it may, and waitpid
        // would wait for any child.
        if (c.pid <= 0) continue;
        if (c.output >= 0) {  // out of time
            ::kill(c.pid, SIGKILL);
            ::close(c.output);
        }
        ::waitpid(c.pid, &c.status, 0);
    }
    ::close(reserved);

    std::string hostResult, guestResult;
    const std::vector<std::string> sent = textsOf(sides[0].text, hostResult);
    const std::vector<std::string> received = textsOf(sides[1].text, guestResult);
    const bool exited = WIFEXITED(sides[0].status) && WEXITSTATUS(sides[0].status) == 0 &&
                        WIFEXITED(sides[1].status) && WEXITSTATUS(sides[1].status) == 0;
    // The empty test comes first because back() needs an element.
    const bool finished =
        !sent.empty() && zbjson::intMemberOf(sent.back(), "server_code") == kServerCodeFinish;
    out << "radio game: host sent " << sent.size() << " texts, guest got " << received.size()
        << "; host result " << hostResult << ", guest result " << guestResult << '\n';
    if (!exited || !finished || sent != received) {
        // Runs to the longer list's end: with 12 sent and 10 received equal so far, it stops at
        // index 10 and shows (none) for the guest. Equal lists print nothing here.
        for (size_t i = 0; i < sent.size() || i < received.size(); ++i) {
            const std::string a = i < sent.size() ? sent[i] : "(none)";
            const std::string b = i < received.size() ? received[i] : "(none)";
            if (a != b) {
                out << "first difference at text " << i << ":\n  sent " << a << "\n  got  " << b
                    << '\n';
                break;
            }
        }
        out << "radio game FAILED (" << (exited ? "" : "a side failed; ")
            << (finished ? "" : "no finish; ") << (sent == received ? "" : "texts differ") << ")\n";
        return 1;
    }
    out << "radio game passed: the guest's controller got every text the adapter sent\n";
    return 0;
}
