#include "apps/reminders/reminder_math.h"

#include <gtest/gtest.h>

#include "apps/reminders/tests/reminder_test_support.h"

namespace tovix::apps {
namespace {

using testing::localTime;
using testing::newYorkCalendar;
using testing::reminderWith;

using testing::june10;

// Summer days in New York are UTC-4, winter days UTC-5.
platform::Date june11(int hour, int minute) { return localTime(2025, 6, 11, hour, minute, 0, -4); }

struct DailyCase {
  const char* name;
  ReminderSchedule::Daily time;
  platform::Date anchorAt;
  std::optional<platform::Date> lastDueAt;
  platform::Date now;
  platform::Date expected;
};

TEST(ReminderMathTest, DailyDueFollowsTheLocalClockAndTheTwoHourLookBack) {
  const DailyCase cases[] = {
      {"before the time", {9, 0}, june10(8, 0), {}, june10(8, 30), june10(9, 0)},
      {"missed by 90 minutes", {9, 0}, june10(8, 0), {}, june10(10, 30), june10(9, 0)},
      {"missed by just under two hours", {9, 0}, june10(8, 0), {}, june10(10, 59, 59), june10(9, 0)},
      {"missed by two hours", {9, 0}, june10(8, 0), {}, june10(11, 0), june11(9, 0)},
      {"missed by longer", {9, 0}, june10(8, 0), {}, june10(11, 30), june11(9, 0)},
      {"created just after the time", {9, 0}, june10(9, 0, 30), {}, june10(9, 0, 30), june11(9, 0)},
      {"created just before the time", {9, 0}, june10(8, 59, 59), {}, june10(8, 59, 59), june10(9, 0)},
      {"shown today, at the time", {9, 0}, june10(7, 0), june10(9, 0), june10(9, 0), june11(9, 0)},
      {"shown today, in the evening", {9, 0}, june10(7, 0), june10(9, 0), june10(23, 59), june11(9, 0)},
      {"spring forward: skipped time falls due after the gap", {2, 30}, localTime(2025, 3, 8, 12, 0, 0, -5), {},
       localTime(2025, 3, 9, 0, 0, 0, -5), localTime(2025, 3, 9, 3, 0, 0, -4)},
      {"spring forward: the day after is at the time again", {2, 30}, localTime(2025, 3, 8, 12, 0, 0, -5),
       localTime(2025, 3, 9, 3, 0, 0, -4), localTime(2025, 3, 9, 4, 0, 0, -4), localTime(2025, 3, 10, 2, 30, 0, -4)},
      {"spring forward: a morning time is 23 hours after yesterday's", {9, 0}, localTime(2025, 3, 1, 12, 0, 0, -5),
       localTime(2025, 3, 8, 9, 0, 0, -5), localTime(2025, 3, 9, 8, 0, 0, -4), localTime(2025, 3, 9, 9, 0, 0, -4)},
      {"fall back: a repeated time takes its first occurrence", {1, 30}, localTime(2025, 11, 1, 12, 0, 0, -4), {},
       localTime(2025, 11, 2, 0, 0, 0, -4), localTime(2025, 11, 2, 1, 30, 0, -4)},
      {"fall back: shown at the first occurrence, not again at the second", {1, 30},
       localTime(2025, 11, 1, 12, 0, 0, -4), localTime(2025, 11, 2, 1, 30, 0, -4), localTime(2025, 11, 2, 1, 45, 0, -5),
       localTime(2025, 11, 3, 1, 30, 0, -5)},
      {"a stored time outside the day is due a day after the search start", {25, 0}, june10(8, 0), {}, june10(8, 0),
       june11(8, 0)},
  };
  const auto calendar = newYorkCalendar();
  for (const auto& c : cases) {
    auto reminder = reminderWith(ReminderSchedule{c.time}, c.anchorAt);
    reminder.lastDueAt = c.lastDueAt;
    EXPECT_EQ(ReminderMath::scheduledDue(reminder, c.now, calendar), c.expected) << c.name;
  }
}

TEST(ReminderMathTest, IntervalAndOneOffIgnoreThePresent) {
  const auto calendar = newYorkCalendar();
  auto every = reminderWith(ReminderSchedule::every(30), june10(10, 0));
  EXPECT_EQ(ReminderMath::scheduledDue(every, june10(9, 0), calendar), june10(10, 30));
  EXPECT_EQ(ReminderMath::scheduledDue(every, june10(15, 0), calendar), june10(10, 30));
  every.anchorAt = june10(10, 32);
  EXPECT_EQ(ReminderMath::scheduledDue(every, june10(15, 0), calendar), june10(11, 2));

  const auto unclamped = reminderWith(ReminderSchedule::every(0), june10(10, 0));
  EXPECT_EQ(ReminderMath::scheduledDue(unclamped, june10(15, 0), calendar), june10(10, 0));

  const auto once = reminderWith(ReminderSchedule::once(june10(17, 0)), june10(8, 0));
  EXPECT_EQ(ReminderMath::scheduledDue(once, june11(9, 0), calendar), june10(17, 0));
}

TEST(ReminderTextTest, LateLineNamesTheDayOnlyWhenItWasAnotherDay) {
  struct Case {
    const char* locale;
    platform::Date now;
    std::string expected;
  };
  const Case cases[] = {
      {"en_GB", june10(18, 0), "This was for 09:05."},
      {"en_GB", june11(8, 0), "This was for 10 Jun at 09:05."},
      {"en_US", june10(18, 0), "This was for 9:05\u202FAM."},
      {"en_US", june11(8, 0), "This was for Jun 10 at 9:05\u202FAM."},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ReminderText::late(june10(9, 5), c.now, newYorkCalendar(c.locale)), c.expected) << c.locale;
  }
}

}  // namespace
}  // namespace tovix::apps
