#include "apps/workwithme/panel/step_countdown.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace tovix::apps::panel {

long long StepCountdown::remainingSeconds(platform::Date now) const {
  const double length = std::max(0.0, endsAt - startsAt);
  const double left = std::clamp(endsAt - pausedAt.value_or(now), 0.0, length);
  return static_cast<long long>(std::ceil(left));
}

std::string StepCountdown::remainingText(platform::Date now) const {
  const long long seconds = remainingSeconds(now);
  const long long hours = seconds / 3600;
  const long long minutes = seconds / 60 % 60;
  char text[32];
  if (hours > 0) {
    std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", hours, minutes, seconds % 60);
  } else {
    std::snprintf(text, sizeof text, "%lld:%02lld", minutes, seconds % 60);
  }
  return text;
}

double StepCountdown::fraction(platform::Date now) const {
  const double length = endsAt - startsAt;
  if (!(length > 0)) return 0;
  const double gone = (pausedAt.value_or(now) - startsAt) / length;
  if (std::isnan(gone) || gone < 0) return 0;
  return std::min(gone, 1.0);
}

}  // namespace tovix::apps::panel
