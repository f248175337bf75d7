// The wall clock: the time of day the device keeps, for stamping texts. Game
// timing never reads it; it runs on the director's clock.
#pragma once

#include <cstdint>

namespace engine {
namespace wallclock {

// Milliseconds since 1970-01-01 00:00 UTC.
int64_t milliseconds();
// Whole seconds since 1970-01-01 00:00 UTC, of the same clock.
int32_t seconds();

}  // namespace wallclock
}  // namespace engine
