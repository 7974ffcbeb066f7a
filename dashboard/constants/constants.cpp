#include "dashboard/constants/constants.h"

#include "platform/percent_encoding.h"

namespace tovix::dashboard {

std::string Constants::tovixLink(std::string_view path, const diagnostics::AnalyticsService& analytics) {
  std::string link(siteOrigin);
  link += path;
  const std::string& deviceId = analytics.deviceId();
  if (!deviceId.empty()) {
    link += path.find('?') == std::string_view::npos ? '?' : '&';
    link += "desktop_device=";
    link += platform::percentEncodedComponent(deviceId);
  }
  return link;
}

}  // namespace tovix::dashboard
