#include "player/play_clock.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tovix::player {

double PlayClock::reading(double uptime) const {
  if (!since) return banked;
  return banked + std::max(uptime - *since, 0.0);
}

void PlayClock::run(double uptime) {
  if (!since) since = uptime;
}

void PlayClock::stop(double uptime) {
  banked = reading(uptime);
  since.reset();
}

std::uint64_t PlayClock::engineMilliseconds(double uptime) const {
  const double milliseconds = std::floor(reading(uptime) * 1000);
  // 2^64 as a double; anything at or above it saturates.
  constexpr double kLimit = 18446744073709551616.0;
  if (!(milliseconds >= 0)) return 0;
  if (milliseconds >= kLimit) return std::numeric_limits<std::uint64_t>::max();
  return static_cast<std::uint64_t>(milliseconds);
}

double PlayClock::wakeDelay(std::uint64_t due, double reading) {
  return std::max(static_cast<double>(due) / 1000 - reading, 0.0) + 0.0005;
}

}  // namespace tovix::player
