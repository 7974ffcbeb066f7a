#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace tovix::diagnostics {

// The properties of one event: a JSON object of strings, numbers, Booleans
// and maps of those.
using AnalyticsProperties = nlohmann::json;

// The string under `key`; nothing when it is absent or not a string.
std::optional<std::string> stringProperty(const AnalyticsProperties& properties, std::string_view key);

// A span or an instant (seconds since 1970) in whole milliseconds, the
// fraction dropped.
inline std::int64_t wholeMilliseconds(double seconds) { return static_cast<std::int64_t>(seconds * 1000); }

}  // namespace tovix::diagnostics
