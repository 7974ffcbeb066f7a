#include "platform/json_dates.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace tovix::platform {
namespace {

// 2024-05-01T12:00:00Z
constexpr Date kMayDayNoon = 1'714'564'800.0;

TEST(JsonDates, WritesUtcWithAndWithoutMilliseconds) {
  struct Case {
    Date date;
    Iso8601Precision precision;
    std::string text;
  };
  const Case cases[] = {
      {kMayDayNoon, Iso8601Precision::seconds, "2024-05-01T12:00:00Z"},
      {kMayDayNoon, Iso8601Precision::milliseconds, "2024-05-01T12:00:00.000Z"},
      {kMayDayNoon + 0.123, Iso8601Precision::milliseconds, "2024-05-01T12:00:00.123Z"},
      // Cut off, not rounded, in both forms.
      {kMayDayNoon + 0.9999, Iso8601Precision::seconds, "2024-05-01T12:00:00Z"},
      {kMayDayNoon + 0.9999, Iso8601Precision::milliseconds, "2024-05-01T12:00:00.999Z"},
      {0.0, Iso8601Precision::seconds, "1970-01-01T00:00:00Z"},
      // Before 1970 the second and the day still count downwards correctly.
      {-0.5, Iso8601Precision::milliseconds, "1969-12-31T23:59:59.500Z"},
      {951'782'400.0, Iso8601Precision::seconds, "2000-02-29T00:00:00Z"},
      {1e300, Iso8601Precision::seconds, "9999-12-31T23:59:59Z"},
  };
  for (const auto& c : cases) EXPECT_EQ(formatIso8601(c.date, c.precision), c.text) << c.date;
}

TEST(JsonDates, ReadsInternetDateTimes) {
  struct Case {
    std::string text;
    std::optional<Date> date;
  };
  const Case cases[] = {
      {"2024-05-01T12:00:00Z", kMayDayNoon},
      {"2024-05-01T12:00:00.250Z", kMayDayNoon + 0.25},
      {"2024-05-01T12:00:00.5Z", kMayDayNoon + 0.5},
      {"2024-05-01T12:00:00.123456789123Z", kMayDayNoon + 0.123456789},
      {"2024-05-01T14:00:00+02:00", kMayDayNoon},
      {"2024-05-01T06:30:00.250-05:30", kMayDayNoon + 0.25},
      {"2024-02-29T00:00:00Z", 1'709'164'800.0},
      {"1969-12-31T23:59:59Z", -1.0},
      // Impossible dates and times.
      {"2023-02-29T00:00:00Z", std::nullopt},
      {"2024-13-01T00:00:00Z", std::nullopt},
      {"2024-04-31T00:00:00Z", std::nullopt},
      {"2024-05-00T00:00:00Z", std::nullopt},
      {"2024-05-01T24:00:00Z", std::nullopt},
      {"2024-05-01T12:60:00Z", std::nullopt},
      {"2024-05-01T12:00:60Z", std::nullopt},
      {"2024-05-01T12:00:00+24:00", std::nullopt},
      // Other forms.
      {"", std::nullopt},
      {"garbage", std::nullopt},
      {"2024-05-01", std::nullopt},
      {"2024-05-01T12:00:00", std::nullopt},
      {"2024-05-01 12:00:00Z", std::nullopt},
      {"2024-05-01T12:00Z", std::nullopt},
      {"2024-05-01T12:00:00.Z", std::nullopt},
      {"2024-05-01T12:00:00+0200", std::nullopt},
      {"2024-05-01T12:00:00Z ", std::nullopt},
      {"2024-5-01T12:00:00Z", std::nullopt},
      {"+2024-05-01T12:00:00Z", std::nullopt},
  };
  for (const auto& c : cases) {
    const auto parsed = parseIso8601(c.text);
    ASSERT_EQ(parsed.has_value(), c.date.has_value()) << c.text;
    if (parsed) {
      EXPECT_DOUBLE_EQ(*parsed, *c.date) << c.text;
    }
  }
}

TEST(JsonDates, MillisecondTextSurvivesARoundTrip) {
  for (const char* text : {"2024-05-01T12:00:00.123Z", "2025-01-31T12:00:00.250Z", "1999-12-31T23:59:59.999Z",
                           "2026-03-01T09:30:00.001Z"})
    EXPECT_EQ(formatIso8601(parseIso8601(text).value(), Iso8601Precision::milliseconds), text);
}

TEST(JsonDates, ReferenceDateIsTheStartOf2001) {
  EXPECT_EQ(formatIso8601(dateFromSecondsSince2001(0)), "2001-01-01T00:00:00Z");
  EXPECT_DOUBLE_EQ(secondsSince2001(parseIso8601("2001-01-02T00:00:00Z").value()), 86'400.0);
}

}  // namespace
}  // namespace tovix::platform
