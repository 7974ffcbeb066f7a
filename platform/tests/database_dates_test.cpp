#include "platform/database_dates.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "platform/timer_delay.h"

namespace tovix::platform {
namespace {

// 2024-05-01 12:00:00 UTC
constexpr Date kNoonMayDay = 1'714'564'800.0;

TEST(DatabaseDates, WritesFixedWidthUtcMilliseconds) {
  EXPECT_EQ(formatDatabaseDate(kNoonMayDay), "2024-05-01 12:00:00.000");
  EXPECT_EQ(formatDatabaseDate(kNoonMayDay + 0.123), "2024-05-01 12:00:00.123");
  EXPECT_EQ(formatDatabaseDate(kNoonMayDay + 0.1239), "2024-05-01 12:00:00.123");
  EXPECT_EQ(formatDatabaseDate(-0.5), "1969-12-31 23:59:59.500");
  // Text order is time order.
  EXPECT_LT(formatDatabaseDate(kNoonMayDay + 0.999), formatDatabaseDate(kNoonMayDay + 1));
}

TEST(DatabaseDates, ReadsTheStoredFormOnly) {
  const struct {
    const char* text;
    std::optional<Date> date;
  } cases[] = {
      {"2024-05-01 12:00:00.123", kNoonMayDay + 0.123},
      {"2024-05-01 12:00:00", kNoonMayDay},
      {"2024-05-01 12:00:00.5", kNoonMayDay + 0.5},
      {"2024-05-01T12:00:00.000", std::nullopt},
      {"2024-05-01 12:00:00Z", std::nullopt},
      {"2024-05-01 12:00:00.000+01:00", std::nullopt},
      {"2024-02-30 12:00:00.000", std::nullopt},
      {"2024-05-01", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) {
    const auto date = parseDatabaseDate(c.text);
    ASSERT_EQ(date.has_value(), c.date.has_value()) << c.text;
    if (date) EXPECT_NEAR(*date, *c.date, 1e-6) << c.text;
  }
  // What is read writes back as the same text.
  EXPECT_EQ(formatDatabaseDate(*parseDatabaseDate("2024-05-01 12:00:00.123")), "2024-05-01 12:00:00.123");
}

TEST(TimerDelay, StaysWithinItsBoundsWhateverTheInput) {
  const double infinity = std::numeric_limits<double>::infinity();
  EXPECT_EQ(clampedTimerDelay(8, 0.1), 8);
  EXPECT_EQ(clampedTimerDelay(0.05, 0.1), 0.1);
  EXPECT_EQ(clampedTimerDelay(-3, 0.1), 0.1);
  EXPECT_EQ(clampedTimerDelay(std::nan(""), 0.1), 0.1);
  EXPECT_EQ(clampedTimerDelay(infinity), kMaxTimerDelay);
  EXPECT_EQ(clampedTimerDelay(-infinity), 0);
  EXPECT_EQ(clampedTimerDelay(1e300), kMaxTimerDelay);
}

}  // namespace
}  // namespace tovix::platform
