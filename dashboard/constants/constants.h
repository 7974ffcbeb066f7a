#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "diagnostics/analytics_service.h"
#include "platform/defaults.h"

namespace tovix::dashboard {

// Brand values of the overlay side that need no drawing code, so the local
// server can use them without linking the view kit. The overlay's colours and
// fonts live beside the view kit in dashboard/kit/.
class Constants {
 public:
  Constants() = delete;

  // Scheme and host of the maker's web site.
  static constexpr std::string_view siteOrigin = "https://tovix.app";

  static constexpr double cornerRadius = 8;
  static constexpr double cornerRadiusSmall = 4;
  static constexpr double cornerRadiusHeroButton = 12;
  static constexpr double cornerRadiusMarketplaceCard = 16;

  // The local server's port from the integer stored under "serverPort" in the
  // application's defaults: the stored value when it is a valid port, 45832
  // otherwise. A stored 49152 is rewritten to 45832 on the way. Read afresh
  // every time, so a changed setting counts from the next read.
  static std::uint16_t serverPort(platform::Defaults& appDefaults);

  // A link into the maker's web site: the origin, then `path` (which starts
  // with "/" and may carry a query), then, once analytics has a device id,
  // the query item "desktop_device" with that id, percent-encoded.
  static std::string tovixLink(std::string_view path, const diagnostics::AnalyticsService& analytics);
};

}  // namespace tovix::dashboard
