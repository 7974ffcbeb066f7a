#pragma once

#include <string>
#include <string_view>

#include "diagnostics/analytics_service.h"

namespace tovix::dashboard {

// Brand values of the overlay side that need no drawing code. The overlay's
// colours and fonts live beside the view kit in dashboard/kit/.
class Constants {
 public:
  Constants() = delete;

  // Scheme and host of the maker's web site.
  static constexpr std::string_view siteOrigin = "https://tovix.app";

  static constexpr double cornerRadius = 8;
  static constexpr double cornerRadiusSmall = 4;
  static constexpr double cornerRadiusHeroButton = 12;
  static constexpr double cornerRadiusMarketplaceCard = 16;

  // A link into the maker's web site: the origin, then `path` (which starts
  // with "/" and may carry a query), then, once analytics has a device id,
  // the query item "desktop_device" with that id, percent-encoded.
  static std::string tovixLink(std::string_view path, const diagnostics::AnalyticsService& analytics);
};

}  // namespace tovix::dashboard
