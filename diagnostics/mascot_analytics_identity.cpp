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

AnalyticsProperties mascotIdentityEventProperties(const std::optional<MascotAnalyticsIdentity>& selected,
                                                  const std::optional<MascotAnalyticsIdentity>& playing) {
  auto properties = AnalyticsProperties::object();
  if (playing) {
    properties["mascot_name"] = playing->name;
    if (playing->id) {
      properties["active_mascot_id"] = playing->id->text();
      properties["visible_mascot_id"] = playing->id->text();
    }
    if (playing->listingId) {
      properties["active_mascot_listing_id"] = *playing->listingId;
      properties["visible_mascot_listing_id"] = *playing->listingId;
    }
  }
  if (selected) {
    properties["selected_mascot_name"] = selected->name;
    if (selected->id) properties["selected_mascot_id"] = selected->id->text();
    if (selected->listingId) properties["selected_mascot_listing_id"] = *selected->listingId;
  }
  return properties;
}

}  // namespace tovix::diagnostics
