#include "platform/json_dates.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace tovix::platform {

namespace {

using std::chrono::day;
using std::chrono::days;
using std::chrono::month;
using std::chrono::sys_days;
using std::chrono::year;
using std::chrono::year_month_day;

constexpr std::int64_t kSecondsPerDay = 86'400;
// 0001-01-01T00:00:00Z and 9999-12-31T23:59:59.999Z: four-digit years only.
constexpr double kFirstWritableDate = -62'135'596'800.0;
constexpr double kLastWritableDate = 253'402'300'799.999;

std::int64_t floorDivide(std::int64_t value, std::int64_t divisor) {
  const std::int64_t quotient = value / divisor;
  return (value % divisor != 0 && value < 0) ? quotient - 1 : quotient;
}

// Reads exactly `count` digits at `position`, moving past them.
std::optional<int> digits(std::string_view text, std::size_t& position, std::size_t count) {
  if (text.size() < position + count) return std::nullopt;
  int value = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const char c = text[position + i];
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  position += count;
  return value;
}

bool expect(std::string_view text, std::size_t& position, char c) {
  if (position >= text.size() || text[position] != c) return false;
  ++position;
  return true;
}

// Seconds east of UTC, from "Z" or "+HH:MM" / "-HH:MM" that end the text.
std::optional<int> zoneOffset(std::string_view text, std::size_t position) {
  if (text.substr(position) == "Z") return 0;
  if (position >= text.size() || (text[position] != '+' && text[position] != '-')) return std::nullopt;
  const int sign = text[position++] == '-' ? -1 : 1;
  const auto hours = digits(text, position, 2);
  if (!hours || !expect(text, position, ':')) return std::nullopt;
  const auto minutes = digits(text, position, 2);
  if (!minutes || position != text.size() || *hours > 23 || *minutes > 59) return std::nullopt;
  return sign * (*hours * 3600 + *minutes * 60);
}

}  // namespace

std::string formatIso8601(Date date, Iso8601Precision precision) {
  date = std::isnan(date) ? 0.0 : std::clamp(date, kFirstWritableDate, kLastWritableDate);
  // Whole microseconds first, so that a date read from "…:00.123Z" does not
  // print as .122 through the binary fraction.
  const auto micros = static_cast<std::int64_t>(std::llround(date * 1e6));
  const std::int64_t millis = floorDivide(micros, 1000);
  const std::int64_t seconds = floorDivide(millis, 1000);
  const auto millisPart = static_cast<int>(millis - seconds * 1000);
  const std::int64_t dayNumber = floorDivide(seconds, kSecondsPerDay);
  const auto secondOfDay = static_cast<int>(seconds - dayNumber * kSecondsPerDay);
  const year_month_day calendar{sys_days{days{dayNumber}}};

  char buffer[48];
  int length = std::snprintf(buffer, sizeof buffer, "%04d-%02u-%02uT%02d:%02d:%02d", static_cast<int>(calendar.year()),
                             static_cast<unsigned>(calendar.month()), static_cast<unsigned>(calendar.day()),
                             secondOfDay / 3600, secondOfDay / 60 % 60, secondOfDay % 60);
  if (precision == Iso8601Precision::milliseconds)
    length += std::snprintf(buffer + length, sizeof buffer - length, ".%03d", millisPart);
  return std::string(buffer, length) + "Z";
}

std::optional<Date> parseIso8601(std::string_view text) {
  std::size_t position = 0;
  const auto y = digits(text, position, 4);
  if (!y || !expect(text, position, '-')) return std::nullopt;
  const auto mo = digits(text, position, 2);
  if (!mo || !expect(text, position, '-')) return std::nullopt;
  const auto d = digits(text, position, 2);
  if (!d || !expect(text, position, 'T')) return std::nullopt;
  const auto h = digits(text, position, 2);
  if (!h || !expect(text, position, ':')) return std::nullopt;
  const auto mi = digits(text, position, 2);
  if (!mi || !expect(text, position, ':')) return std::nullopt;
  const auto s = digits(text, position, 2);
  if (!s) return std::nullopt;

  // Nanoseconds; digits past the ninth are read and ignored.
  std::int64_t nanos = 0;
  if (expect(text, position, '.')) {
    const std::size_t start = position;
    std::int64_t scale = 100'000'000;
    for (; position < text.size() && text[position] >= '0' && text[position] <= '9'; ++position) {
      nanos += (text[position] - '0') * scale;
      scale /= 10;
    }
    if (position == start) return std::nullopt;
  }
  const auto offset = zoneOffset(text, position);
  if (!offset) return std::nullopt;

  const year_month_day calendar{year{*y}, month{static_cast<unsigned>(*mo)}, day{static_cast<unsigned>(*d)}};
  if (!calendar.ok() || *h > 23 || *mi > 59 || *s > 59) return std::nullopt;
  const std::int64_t dayNumber = sys_days{calendar}.time_since_epoch().count();
  const std::int64_t seconds = dayNumber * kSecondsPerDay + *h * 3600 + *mi * 60 + *s - *offset;
  return static_cast<double>(seconds) + static_cast<double>(nanos) / 1e9;
}

}  // namespace tovix::platform
