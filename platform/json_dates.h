#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/clock.h"

namespace tovix::platform {

// Seconds between 1970-01-01 and 2001-01-01 UTC, the origin of the dates that
// the default JSON date form writes.
inline constexpr double kReferenceDateOffset = 978'307'200.0;

inline double secondsSince2001(Date date) { return date - kReferenceDateOffset; }
inline Date dateFromSecondsSince2001(double seconds) { return seconds + kReferenceDateOffset; }

enum class Iso8601Precision { seconds, milliseconds };

// "2024-05-01T12:00:00Z", or "2024-05-01T12:00:00.123Z" with milliseconds.
// Always UTC; a part of a second beyond the precision is cut off, not rounded.
// Dates outside the years 1 to 9999 are written as the nearest end of that range.
std::string formatIso8601(Date date, Iso8601Precision precision = Iso8601Precision::seconds);

// Reads an internet date-time, "YYYY-MM-DDTHH:MM:SS", an optional fraction
// of any length, and "Z" or an offset "+HH:MM" / "-HH:MM". Anything else, an
// impossible calendar date or an out-of-range time gives nothing.
std::optional<Date> parseIso8601(std::string_view text);

}  // namespace tovix::platform
