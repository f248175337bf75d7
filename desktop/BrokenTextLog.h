// Where the desktop program tells of a text from the other device that the
// game refused: one line on stderr each.
#pragma once

#include <string>

#include "player/ZBBrokenTextSink.h"

class BrokenTextLog : public ZBBrokenTextSink {
  public:
    void refused(const std::string& kind, const std::string& reason) override;
};
