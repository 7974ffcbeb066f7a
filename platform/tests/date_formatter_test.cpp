#include "platform/date_formatter.h"

#include <gtest/gtest.h>

namespace tovix::platform {
namespace {

TEST(DateFormatterTest, WritesThePatternInItsZoneAndLocale) {
  struct Case {
    const char* pattern;
    const char* zone;
    const char* locale;
    Date date;
    const char* expected;
  };
  // 2026-03-05 02:00 UTC is still March 4 in New York; the pattern keeps its order whatever the locale's usual one.
  const Case cases[] = {
      {"MMM d", "UTC", "en_US", 1'772'676'000, "Mar 5"},
      {"MMM d", "America/New_York", "en_US", 1'772'676'000, "Mar 4"},
      {"MMM d", "UTC", "en_GB", 1'772'676'000, "Mar 5"},
      {"MMM d", "UTC", "fr_FR", 1'772'676'000, "mars 5"},
      {"yyyy-MM-dd HH:mm", "Asia/Kolkata", "en_US", 0, "1970-01-01 05:30"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DateFormatter(c.pattern, c.zone, c.locale).string(c.date), c.expected) << c.pattern << " " << c.zone;
  }
}

}  // namespace
}  // namespace tovix::platform
