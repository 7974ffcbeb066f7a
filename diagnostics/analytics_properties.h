#pragma once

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

}  // namespace tovix::diagnostics
