#include "account/desktop_request_authentication.h"

#include "account/desktop_client_metadata.h"
#include "diagnostics/analytics_service.h"

namespace tovix::account {

void DesktopRequestAuthentication::apply(platform::HttpClientRequest& request, const std::string& credential,
                                         const std::string& deviceId, const platform::Defaults& appDefaults) {
  request.setHeader("Authorization", "Bearer " + credential);
  request.setHeader("X-Tovix-Device-ID", deviceId);
  request.setHeader("X-Tovix-Desktop-Version", DesktopClientMetadata::version());
  request.setHeader("X-Tovix-Desktop-Build", DesktopClientMetadata::build());
  request.setHeader("X-Tovix-Desktop-Capabilities", kCapabilities);
  request.setHeader("X-Tovix-Analytics-Enabled",
                    appDefaults.boolValue(diagnostics::AnalyticsService::optInKey) ? "true" : "false");
}

}  // namespace tovix::account
