#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// The runtime context guard's own bounds, beside those of TovixAppPayloadBounds.
// A comparison that meets a not-a-number value fails.
namespace tovix::apps::runtime_guard_bounds {

// 0 to 100 inclusive.
bool isPriority(double priority);
// A mascot request's time to live: absent, or finite within 0.05 to 600 seconds.
bool isMascotTtl(std::optional<double> seconds);
// An app surface's time to live: absent, or finite within 1 to 600 seconds.
bool isSurfaceTtl(std::optional<double> seconds);
// Absent, or a valid dedupe key.
bool isOptionalDedupeKey(const std::optional<std::string>& key);
// `text` holds `min` to `max` user-perceived characters.
bool hasCharacters(std::string_view text, std::size_t min, std::size_t max);

inline constexpr std::size_t kMaxStorageKeys = 128;
inline constexpr std::size_t kMaxStorageBytes = 262144;

}  // namespace tovix::apps::runtime_guard_bounds
