// The services of the app's Java side: start-up signalling, advertising, web
// pages and the font. Each call reaches a static method of the Java activity
// by name and JNI signature and does nothing when that method is missing.
// Main thread only.
#pragma once

#include <string>

class Native {
  public:
    Native() = delete;

    // "start" ()V: the native side has finished launching.
    static void start();
    // Advertising needs no loading step on any platform we ship: no Java call.
    static void adLoad();
    // "adPlay" ()V: show an advertisement; nothing is waited for.
    static void adPlay();
    // "openWeb" (Ljava/lang/String;)V: open the address in the browser.
    static void openWeb(const std::string& url);
    // The font of every label: empty, the platform's default font.
    static std::string getSystemFontName();
};
