#include "apps/reminders/reminder_math.h"

#include <algorithm>

#include "platform/overloaded.h"

namespace tovix::apps {
namespace {

constexpr double kDaySeconds = 86400;

platform::Date dailyDue(const UserReminder& reminder, const ReminderSchedule::Daily& daily, platform::Date now,
                        const platform::Calendar& calendar) {
  const platform::Date base = reminder.lastDueAt.value_or(reminder.anchorAt);
  const platform::Date start = std::max(base, now - ReminderMath::kDailyLookBackSeconds);
  const bool validTime = daily.hour >= 0 && daily.hour <= 23 && daily.minute >= 0 && daily.minute <= 59;
  const auto next = validTime ? calendar.nextTimeOfDay(start, static_cast<int>(daily.hour),
                                                       static_cast<int>(daily.minute), 0)
                              : std::nullopt;
  return next.value_or(start + kDaySeconds);
}

}  // namespace

platform::Date ReminderMath::scheduledDue(const UserReminder& reminder, platform::Date now,
                                          const platform::Calendar& calendar) {
  return std::visit(platform::Overloaded{
                        [&](const ReminderSchedule::Every& every) {
                          return reminder.anchorAt + static_cast<double>(every.minutes) * 60;
                        },
                        [&](const ReminderSchedule::Daily& daily) { return dailyDue(reminder, daily, now, calendar); },
                        [&](const ReminderSchedule::Once& once) { return once.at; }},
                    reminder.schedule.value);
}

std::string ReminderText::clock(platform::Date date, const platform::Calendar& calendar) {
  return calendar.shortTime(date);
}

std::string ReminderText::late(platform::Date due, platform::Date now, const platform::Calendar& calendar) {
  if (calendar.isDateInSameDay(due, now)) return "This was for " + clock(due, calendar) + ".";
  return "This was for " + calendar.dayAndMonth(due) + " at " + clock(due, calendar) + ".";
}

}  // namespace tovix::apps
