#include "app/time_formatting.h"

#include <gtest/gtest.h>

namespace tovix::app {
namespace {

// 2026-03-07 02:00 UTC, which is the evening of March 6 in New York.
constexpr platform::Date kFormattingNow = 1'772'848'800;

TEST(TimeFormattingTest, RelativeTimeBucketsByElapsedSeconds) {
  struct Case {
    double secondsAgo;
    const char* expected;
  };
  const Case cases[] = {
      {-600, "just now"},  // in the future
      {0, "just now"},
      {59, "just now"},
      {59.999, "just now"},
      {60, "1m"},
      {119, "1m"},
      {120, "2m"},
      {3599, "59m"},
      {3600, "1h"},
      {7199.5, "1h"},
      {86399, "23h"},
      {86400, "yesterday"},
      {172799, "yesterday"},
      {172799.999, "yesterday"},
      {172800, "Mar 5"},
      {172800 + 30 * 86400, "Feb 3"},
      {400 * 86400, "Jan 31"},  // a year back shows no year
  };
  platform::ManualClock clock(kFormattingNow);
  const TimeFormatting formatting(clock, "UTC", "en_US");
  for (const auto& c : cases) {
    EXPECT_EQ(formatting.relativeTimeString(kFormattingNow - c.secondsAgo), c.expected)
        << c.secondsAgo << " seconds ago";
  }
}

TEST(TimeFormattingTest, OlderDatesAreWrittenInTheUsersZoneAndLocale) {
  struct Case {
    const char* zone;
    const char* locale;
    const char* expected;
  };
  // 48 hours before kNow is 2026-03-05 02:00 UTC.
  const Case cases[] = {
      {"UTC", "en_US", "Mar 5"},
      {"America/New_York", "en_US", "Mar 4"},
      {"Asia/Tokyo", "fr_FR", "mars 5"},
  };
  platform::ManualClock clock(kFormattingNow);
  for (const auto& c : cases) {
    EXPECT_EQ(TimeFormatting(clock, c.zone, c.locale).relativeTimeString(kFormattingNow - 172800), c.expected)
        << c.zone;
  }
}

TEST(TimeFormattingTest, FollowsTheClockBetweenCalls) {
  platform::ManualClock clock(kFormattingNow);
  const TimeFormatting formatting(clock, "UTC", "en_US");
  const platform::Date createdAt = kFormattingNow;
  EXPECT_EQ(formatting.relativeTimeString(createdAt), "just now");
  clock.advance(25 * 3600);
  EXPECT_EQ(formatting.relativeTimeString(createdAt), "yesterday");
}

}  // namespace
}  // namespace tovix::app
