#pragma once

#include "apps/reminders/user_reminder.h"
#include "platform/calendar.h"

namespace tovix::apps {

// The due arithmetic of reminders; pure functions.
namespace ReminderMath {

// How long a missed daily occurrence stays due before the next day's counts.
inline constexpr double kDailyLookBackSeconds = 7200;

// The moment of the reminder's next scheduled occurrence, ignoring snooze and
// the on/off state. An interval or one-off reminder that has not been answered
// is due in the past.
platform::Date scheduledDue(const UserReminder& reminder, platform::Date now, const platform::Calendar& calendar);

}  // namespace ReminderMath

// Texts of the reminder prompt.
namespace ReminderText {

// The short time of day ("9:05 AM").
std::string clock(platform::Date date, const platform::Calendar& calendar);
// "This was for 9:05 AM." on the same day, else "This was for 12 Mar at 9:05 AM.".
std::string late(platform::Date due, platform::Date now, const platform::Calendar& calendar);

}  // namespace ReminderText

}  // namespace tovix::apps
