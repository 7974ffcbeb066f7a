#pragma once

#include <optional>
#include <string>

#include "platform/clock.h"

namespace tovix::platform {

// A moment as a wall clock in one time zone shows it.
struct LocalTime {
  int year = 0;
  int month = 0;  // 1...12
  int day = 0;
  int hour = 0;
  int minute = 0;
};

// Gregorian calendar arithmetic and short date texts in one time zone and
// locale, over ICU. Without a time zone or locale it follows the process's
// current ones at every call, so a change of the user's zone is seen at once.
class Calendar {
 public:
  // The user's current time zone and locale, read afresh at every call.
  static Calendar autoupdatingCurrent() { return Calendar(); }
  // A fixed zone ("Europe/Berlin") and locale ("en_US"); an empty locale is
  // the current one.
  Calendar(std::string timeZoneId, std::string locale)
      : timeZoneId_(std::move(timeZoneId)), locale_(std::move(locale)) {}

  // The first moment strictly after `after` whose local wall-clock time is
  // hour:minute:second. A time that a day skips (a daylight-saving gap)
  // resolves to the first moment after the gap; a time that a day repeats to
  // its first occurrence. Nothing when the calendar finds none.
  std::optional<Date> nextTimeOfDay(Date after, int hour, int minute, int second) const;
  bool isDateInSameDay(Date a, Date b) const;
  // The wall clock at `date`, to the minute; all zeros should the calendar fail.
  LocalTime localTime(Date date) const;
  // The short time of day in the locale ("9:05 AM", "09:05").
  std::string shortTime(Date date) const;
  // The day of the month and the abbreviated month, as the locale orders them
  // ("12 Mar", "Mar 12").
  std::string dayAndMonth(Date date) const;

 private:
  Calendar() = default;

  std::optional<std::string> timeZoneId_;
  std::string locale_;
};

}  // namespace tovix::platform
