#pragma once

#include <algorithm>
#include <cmath>

namespace tovix::platform {

// The longest delay a timer is given: 20 days, well inside the int count of
// milliseconds a loop waits on. Work due later re-arms when this wait ends.
inline constexpr double kMaxTimerDelay = 20.0 * 24 * 3600;

// `seconds` as a timer delay in [minimum, kMaxTimerDelay]; a delay that is
// not a number is `minimum`, so a delay computed from outside data never
// overflows a timer.
inline double clampedTimerDelay(double seconds, double minimum = 0.0) {
  if (std::isnan(seconds)) return minimum;
  return std::clamp(seconds, minimum, kMaxTimerDelay);
}

}  // namespace tovix::platform
