#include "app/time_formatting.h"

namespace tovix::app {
namespace {

constexpr double kMinute = 60;
constexpr double kHour = 3600;
constexpr double kDay = 86400;

}  // namespace

TimeFormatting::TimeFormatting(const platform::Clock& clock, const std::optional<std::string>& timeZoneId,
                               const std::string& locale)
    : clock_(clock), dateFormatter_("MMM d", timeZoneId, locale) {}

std::string TimeFormatting::relativeTimeString(platform::Date date) const {
  sequence_.check();
  const double elapsed = date - clock_.now();
  if (elapsed > -kMinute) return "just now";
  if (elapsed > -kHour) return std::to_string(static_cast<int>(elapsed / -kMinute)) + "m";
  if (elapsed > -kDay) return std::to_string(static_cast<int>(elapsed / -kHour)) + "h";
  if (elapsed > -2 * kDay) return "yesterday";
  return dateFormatter_.string(date);
}

}  // namespace tovix::app
