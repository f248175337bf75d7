// Hears of texts from the other device that the game refuses as broken:
// numbers outside the game's range, or a snapshot no honest server could
// send. Game code keeps no log of its own; each refusal is told to the sink
// the platform hands the controller (the desktop writes it as one line on
// stderr). kind and reason are the game's own words, never bytes of the
// refused text.
#pragma once

#include <string>

class ZBBrokenTextSink {
  public:
    virtual ~ZBBrokenTextSink() = default;
    virtual void refused(const std::string& kind, const std::string& reason) = 0;
};
