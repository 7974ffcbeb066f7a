#include "apps/model/runtime_guard_bounds.h"

#include <cmath>

#include "apps/model/tovix_app_payload_bounds.h"
#include "platform/user_characters.h"

namespace tovix::apps::runtime_guard_bounds {

bool isPriority(double priority) { return priority >= 0 && priority <= 100; }

bool isMascotTtl(std::optional<double> seconds) {
  return !seconds || (std::isfinite(*seconds) && *seconds >= 0.05 && *seconds <= 600);
}

bool isSurfaceTtl(std::optional<double> seconds) {
  return !seconds || (std::isfinite(*seconds) && *seconds >= 1 && *seconds <= 600);
}

bool isOptionalDedupeKey(const std::optional<std::string>& key) {
  return !key || TovixAppPayloadBounds::isValidDedupeKey(*key);
}

bool hasCharacters(std::string_view text, std::size_t min, std::size_t max) {
  const auto count = platform::characterCount(text);
  return count >= min && count <= max;
}

}  // namespace tovix::apps::runtime_guard_bounds
