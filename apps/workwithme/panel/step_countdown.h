#pragma once

#include <optional>
#include <string>

#include "platform/clock.h"

namespace tovix::apps::panel {

// The clock of the running step as the panel shows it: time left, counting
// down to `endsAt`, and the share of the step gone by, both frozen at
// `pausedAt` while that is set.
struct StepCountdown {
  platform::Date startsAt = 0;
  platform::Date endsAt = 0;
  std::optional<platform::Date> pausedAt;

  // Whether the shown time moves with the clock: not while paused.
  bool isLive() const { return !pausedAt; }
  // Whole seconds left at `now` (rounded up), within the step's length.
  long long remainingSeconds(platform::Date now) const;
  // "24:59", "1:05:00": hours only when the time left needs them.
  std::string remainingText(platform::Date now) const;
  // The share of the step gone by, from 0 to 1.
  double fraction(platform::Date now) const;
};

}  // namespace tovix::apps::panel
