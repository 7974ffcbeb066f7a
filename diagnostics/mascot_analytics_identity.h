#pragma once

#include <optional>
#include <string>

#include "diagnostics/analytics_properties.h"
#include "platform/uuid.h"

namespace tovix::diagnostics {

// A mascot as analytics names it.
struct MascotAnalyticsIdentity {
  std::string name;
  std::optional<platform::Uuid> id;
  // The marketplace listing the mascot came from.
  std::optional<std::string> listingId;

  bool operator==(const MascotAnalyticsIdentity&) const = default;

  // Name and listing id trimmed; an empty listing id becomes none, and an
  // empty name makes no identity at all.
  static std::optional<MascotAnalyticsIdentity> normalized(const std::optional<MascotAnalyticsIdentity>& identity);
};

// The keys that name the playing and the selected mascot in every event;
// absent values add no key.
AnalyticsProperties mascotIdentityEventProperties(const std::optional<MascotAnalyticsIdentity>& selected,
                                                  const std::optional<MascotAnalyticsIdentity>& playing);

}  // namespace tovix::diagnostics
