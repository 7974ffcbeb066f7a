#include "platform/local_day.h"

#include <cmath>
#include <ctime>

namespace tovix::platform {

Date startOfLocalDay(Date time) {
  const auto seconds = static_cast<std::time_t>(std::floor(time));
  std::tm local{};
  if (!localtime_r(&seconds, &local)) return time;
  local.tm_hour = 0;
  local.tm_min = 0;
  local.tm_sec = 0;
  // Let the library work out whether daylight saving time applies at midnight.
  local.tm_isdst = -1;
  const std::time_t midnight = std::mktime(&local);
  return midnight == static_cast<std::time_t>(-1) ? time : static_cast<Date>(midnight);
}

}  // namespace tovix::platform
