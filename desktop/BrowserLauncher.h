// Opens web pages in the user's browser with xdg-open, started directly with
// an argument vector (never through a shell), and only for http and https
// addresses.
#pragma once

#include <sys/types.h>

#include <string>

class BrowserLauncher {
  public:
    BrowserLauncher() = delete;

    // An absolute http or https address with a host, made of printable
    // ASCII only (no spaces or control characters).
    static bool isWebAddress(const std::string& url);
    // Starts "xdg-open url" found on PATH; returns its process id, or -1
    // when the address is refused or the program cannot be started.
    // Launches that have finished are collected on the next call.
    static pid_t open(const std::string& url);
    // Collects launches that have finished, without waiting.
    static void collectFinished();
};
