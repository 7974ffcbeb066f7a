#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/clock.h"

namespace tovix::platform {

// "2024-05-01 12:00:00.123": the fixed-width UTC form in which database rows
// keep dates, so that text order is time order. Finer fractions are cut off.
std::string formatDatabaseDate(Date date);

// Reads "yyyy-MM-dd HH:mm:ss" with an optional fraction of any length, in
// UTC; anything else gives nothing.
std::optional<Date> parseDatabaseDate(std::string_view text);

}  // namespace tovix::platform
