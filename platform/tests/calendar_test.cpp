#include "platform/calendar.h"

#include <gtest/gtest.h>

namespace tovix::platform {
namespace {

TEST(CalendarTest, LocalTimeReadsTheWallClockOfTheCalendarsZone) {
  struct Case {
    const char* zone;
    Date date;
    LocalTime expected;
  };
  // 2026-03-08 06:59:59.9 UTC is 01:59 in New York, one second before the clocks skip to 03:00.
  const Case cases[] = {
      {"UTC", 1'772'953'199.9, {2026, 3, 8, 6, 59}},
      {"America/New_York", 1'772'953'199.9, {2026, 3, 8, 1, 59}},
      {"America/New_York", 1'772'953'200, {2026, 3, 8, 3, 0}},
      {"Asia/Kolkata", 0, {1970, 1, 1, 5, 30}},
  };
  for (const auto& c : cases) {
    const auto local = Calendar(c.zone, "en_US").localTime(c.date);
    EXPECT_EQ(std::tuple(local.year, local.month, local.day, local.hour, local.minute),
              std::tuple(c.expected.year, c.expected.month, c.expected.day, c.expected.hour, c.expected.minute))
        << c.zone << " " << c.date;
  }
}

}  // namespace
}  // namespace tovix::platform
