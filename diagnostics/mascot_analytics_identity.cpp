#include "diagnostics/mascot_analytics_identity.h"

#include "platform/text.h"

namespace tovix::diagnostics {

std::optional<MascotAnalyticsIdentity> MascotAnalyticsIdentity::normalized(
    const std::optional<MascotAnalyticsIdentity>& identity) {
  if (!identity) return std::nullopt;
  auto result = *identity;
  result.name = platform::trimWhitespaceAndNewlines(result.name);
  if (result.name.empty()) return std::nullopt;
  if (result.listingId) {
    result.listingId = std::string(platform::trimWhitespaceAndNewlines(*result.listingId));
    if (result.listingId->empty()) result.listingId.reset();
  }
  return result;
}

}  // namespace tovix::diagnostics
