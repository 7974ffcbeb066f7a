#pragma once

#include <algorithm>
#include <cstdint>

#include "apps/reminders/reminder_hold.h"

namespace tovix::apps {

// How long a reminder prompt stays open at most.
inline constexpr double kMaxPromptWindowSeconds = 600;

// The prompt's window: during a rest step the rest time left (1 to 600
// seconds), otherwise 600 seconds.
inline double promptWindow(const ReminderHoldState& hold, platform::Date now) {
  if (hold.kind != ReminderHoldState::Kind::rest) return kMaxPromptWindowSeconds;
  return std::clamp(hold.until - now, 1.0, kMaxPromptWindowSeconds);
}

// Whole seconds, the fraction dropped, never below 0; for analytics.
inline std::int64_t wholeSeconds(double seconds) { return static_cast<std::int64_t>(std::max(0.0, seconds)); }

}  // namespace tovix::apps
