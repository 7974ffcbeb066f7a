#pragma once

#include <algorithm>
#include <cmath>

namespace tovix::platform {

// The longest single wait a timer is armed for. The loops count timeouts in
// milliseconds of an int, which a longer wait would overflow; work that is
// due later re-arms when this wait ends.
inline constexpr double kMaxTimerDelaySeconds = 7 * 24 * 3600.0;

// `seconds` brought into 0...kMaxTimerDelaySeconds; not a number gives 0.
inline double clampedTimerDelay(double seconds) {
  if (std::isnan(seconds)) return 0;
  return std::clamp(seconds, 0.0, kMaxTimerDelaySeconds);
}

}  // namespace tovix::platform
