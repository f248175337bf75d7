// Texts from the other device that the game refuses as broken: numbers
// outside the game's range, or a snapshot no honest server could send. Game
// code keeps no log of its own; each refusal is told to the sink the
// platform installs (the desktop writes it as one line on stderr).
#pragma once

#include <string>

class ZBBrokenTextSink;

class ZBBrokenText {
  public:
    ZBBrokenText() = delete;

    // The sink is not owned and must outlive its use; null for none.
    static void setSink(ZBBrokenTextSink* sink) { sink_ = sink; }
    static ZBBrokenTextSink* getSink() { return sink_; }

    // Tells the sink, if any, that a text of kind (a message's name) was
    // refused and why.
    static void report(const char* kind, const char* reason);

  private:
    static ZBBrokenTextSink* sink_;
};

// Hears of refused texts. kind and reason are the game's own words, never
// bytes of the refused text.
class ZBBrokenTextSink {
  public:
    virtual ~ZBBrokenTextSink() = default;
    virtual void refused(const std::string& kind, const std::string& reason) = 0;
};
