#include "BrokenTextLog.h"

#include <cstdio>

void BrokenTextLog::refused(const std::string& kind, const std::string& reason) {
    std::fprintf(stderr, "zanbeck: a %s from the other device was refused: %s\n", kind.c_str(),
                 reason.c_str());
}
