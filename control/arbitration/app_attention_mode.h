#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

namespace tovix::control {

// How strongly an app claims the user's attention, in rising strength.
// background is no claim at all; focused and exclusive hold back the same
// items, but exclusive beats every focused claim.
enum class AppAttentionMode : std::uint8_t { background, focused, exclusive };

// "background", "focused", "exclusive".
std::string_view rawValue(AppAttentionMode mode);
// Exactly the three raw texts; anything else gives no mode.
std::optional<AppAttentionMode> appAttentionModeFromRawValue(std::string_view text);

// The raw text as a JSON string.
nlohmann::json encodeAppAttentionMode(AppAttentionMode mode);
// Throws platform::DecodingError: typeMismatch for a non-string, dataCorrupted
// for any other text.
AppAttentionMode decodeAppAttentionMode(const nlohmann::json& value, const std::string& codingPath = {});

}  // namespace tovix::control
