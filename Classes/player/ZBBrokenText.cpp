#include "ZBBrokenText.h"

ZBBrokenTextSink* ZBBrokenText::sink_ = nullptr;

void ZBBrokenText::report(const char* kind, const char* reason) {
    if (sink_) sink_->refused(kind, reason);
}
