#include "engine/WallClock.h"

#include <chrono>
#include <ctime>

namespace engine {
namespace wallclock {

int64_t milliseconds() {
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::milliseconds>(sinceEpoch).count();
}

int32_t seconds() {
    // Read directly rather than through milliseconds(): every text a game
    // sends is stamped with it.
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return static_cast<int32_t>(now.tv_sec);
}

}  // namespace wallclock
}  // namespace engine
