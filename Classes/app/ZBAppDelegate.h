// The application object: its launch steps set up the engine and signal the
// Java side; the first scene comes later, from the native gameStart entry.
#pragma once

#include <optional>

#include "engine/Application.h"

class ZBAppDelegate : public engine::Application {
  public:
    static constexpr float kDesignWidth = 1080;
    static constexpr float kDesignHeight = 1920;
    static constexpr double kFrameInterval = 1.0 / 60.0;  // seconds
    static constexpr const char* kViewName = "Zanbeck";

    // Seeds lrand48 with this instead of the time, for reproducible games.
    void setRandomSeed(long seed) { seed_ = seed; }

    // Seeds the generator, stores the device language (texts and the
    // Bluetooth lobby), makes the view with the platform's factory if none
    // was handed over, sets the frame rate and the design size, then calls
    // the Java side's start and advertising hooks.
    // False only when no view can be made.
    bool applicationDidFinishLaunching() override;

  private:
    std::optional<long> seed_;
};
