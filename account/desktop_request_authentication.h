#pragma once

#include <string>

#include "platform/defaults.h"
#include "platform/http_client_request.h"

namespace tovix::account {

// The identity headers of every web-service request of the signed-in account.
struct DesktopRequestAuthentication {
  static constexpr const char* kCapabilities = "desktop_authorization_v1,mascot_delivery_v1,owned_mascots_v1";

  // Sets (replacing) "Authorization", the device id, version, build,
  // capabilities and analytics headers; `appDefaults` is the application's
  // suite, read afresh for the analytics opt-in.
  static void apply(platform::HttpClientRequest& request, const std::string& credential, const std::string& deviceId,
                    const platform::Defaults& appDefaults);
};

}  // namespace tovix::account
