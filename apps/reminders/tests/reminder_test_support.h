#pragma once

#include <ctime>

#include "apps/reminders/user_reminder.h"
#include "platform/calendar.h"

namespace tovix::apps::testing {

// Local wall-clock time in a zone `utcOffsetHours` from UTC (-4 in New York's
// summer, -5 in its winter).
inline platform::Date localTime(int year, int month, int day, int hour, int minute, int second, int utcOffsetHours) {
  std::tm fields{};
  fields.tm_year = year - 1900;
  fields.tm_mon = month - 1;
  fields.tm_mday = day;
  fields.tm_hour = hour;
  fields.tm_min = minute;
  fields.tm_sec = second;
  return static_cast<platform::Date>(timegm(&fields)) - utcOffsetHours * 3600.0;
}

// A time on 10 June 2025 in New York, where summer days are UTC-4.
inline platform::Date june10(int hour, int minute, int second = 0) {
  return localTime(2025, 6, 10, hour, minute, second, -4);
}

inline platform::Calendar newYorkCalendar(std::string locale = "en_US") {
  return platform::Calendar("America/New_York", std::move(locale));
}

inline UserReminder reminderWith(ReminderSchedule schedule, platform::Date createdAt,
                                 ReminderWhat what = ReminderWhat::water()) {
  return UserReminder{.id = platform::Uuid::random(),
                      .what = std::move(what),
                      .schedule = schedule,
                      .createdAt = createdAt,
                      .anchorAt = createdAt};
}

}  // namespace tovix::apps::testing
