#include "dashboard/constants/constants.h"

#include "platform/percent_encoding.h"

namespace tovix::dashboard {

namespace {

constexpr const char* kServerPortKey = "serverPort";
constexpr std::uint16_t kDefaultServerPort = 45832;
// The port of earlier versions, moved to the default.
constexpr std::int64_t kRetiredServerPort = 49152;

}  // namespace

std::uint16_t Constants::serverPort(platform::Defaults& appDefaults) {
  if (!appDefaults.object(kServerPortKey)) return kDefaultServerPort;
  const auto stored = appDefaults.integer(kServerPortKey);
  if (stored == kRetiredServerPort) {
    appDefaults.set(kServerPortKey, kDefaultServerPort);
    return kDefaultServerPort;
  }
  if (stored >= 1 && stored <= 65535) return static_cast<std::uint16_t>(stored);
  return kDefaultServerPort;
}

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
