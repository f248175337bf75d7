/*
 * Opens a web address by starting the desktop's opener as a child process, without waiting for it.
 * Each launched pid goes into one process-wide set, and collectFinished() reaps those that have
 * exited; open() calls it first, so finished children do not pile up as zombies.
 */
#include "BrowserLauncher.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <set>

extern char** environ;

namespace {
const char* const kOpener = "xdg-open";

// Launches not yet collected.
std::set<pid_t>& running() {
    static std::set<pid_t> pids;
    return pids;
}

// The prefix must be given in lower case, as only the text is lowered.
bool startsWithIgnoringCase(const std::string& text, const std::string& prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    }
    return true;
}
}  // namespace

bool BrowserLauncher::isWebAddress(const std::string& url) {
    size_t hostStart = 0;
    if (startsWithIgnoringCase(url, "https://")) {
        hostStart = 8;
    } else if (startsWithIgnoringCase(url, "http://")) {
        hostStart = 7;
    } else {
        return false;
    }
    if (hostStart == url.size()) return false;
    const char first = url[hostStart];
    if (first == '/' || first == '?' || first == '#') return false;  // no host
    // Refuses spaces, control characters and all bytes outside ASCII, so an international address
    // must come already encoded.
    for (unsigned char c : url) {
        if (c <= 0x20 || c >= 0x7f) return false;
    }
    return true;
}

pid_t BrowserLauncher::open(const std::string& url) {
    collectFinished();
    if (!isWebAddress(url)) return -1;
    posix_spawn_file_actions_t actions;
    if (posix_spawn_file_actions_init(&actions) != 0) return -1;
    // The browser gets none of the game's open files (sockets included).
    posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
    // argv takes pointers to writable characters, hence the copies.
    std::string program = kOpener, address = url;
    char* const argv[] = {program.data(), address.data(), nullptr};
    pid_t pid = -1;
    const int error = posix_spawnp(&pid, kOpener, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) return -1;
    running().insert(pid);
    return pid;
}

void BrowserLauncher::collectFinished() {
    for (auto it = running().begin(); it != running().end();) {
        // WNOHANG returns 0 at once for a child still running, which stays in the set.
        const pid_t done = waitpid(*it, nullptr, WNOHANG);
        // Finished, or no longer ours to collect (someone else waited).
        it = done == 0 ? std::next(it) : running().erase(it);
    }
}
