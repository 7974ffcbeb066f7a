#pragma once

#include <functional>
#include <optional>
#include <string>

#include "mascot/store/marketplace_config_outcome.h"
#include "mascot/store/owner_mascot_config_outcome.h"
#include "platform/defaults.h"
#include "platform/executor.h"
#include "platform/http_client.h"
#include "platform/task.h"

namespace tovix::mascot {

// The signed-in account's identity for web-service requests.
struct DesktopRequestContext {
  std::string credential;
  std::string deviceId;
};

// The mascot store's two requests for a mascot's config. Every answer and
// every failure becomes an outcome; nothing is thrown or retried. A base URL
// that is not the web service's origin (https, or http to this machine) fails
// at once, before anything is sent. Keeps no state between calls; it must
// outlive its tasks.
class MascotConfigRequests {
 public:
  static constexpr double kTimeoutSeconds = 60;

  struct Dependencies {
    platform::HttpClient& http;
    // Runs the blocking transfers.
    platform::WorkQueue& background;
    // The application's suite, for the identity headers.
    const platform::Defaults& appDefaults;
    // The signed-in account's context, or none; asked on the loop the request
    // task runs on (the main loop, where the account lives).
    std::function<std::optional<DesktopRequestContext>()> context;
  };

  explicit MascotConfigRequests(Dependencies dependencies) : deps_(std::move(dependencies)) {}

  // A marketplace listing's config for this platform: by listing id when one
  // is given (even an empty one), else by slug. Signed out, the request goes
  // without identity headers. Writes the console lines "[MascotStore]
  // fetchMarketplaceConfig <slug> ..." for 401, 404, other failed statuses and
  // transport failures, never with the token's text.
  platform::Task<MarketplaceConfigOutcome> fetchMarketplaceConfigOutcome(std::string slug,
                                                                         std::optional<std::string> listingId,
                                                                         std::optional<std::string> token,
                                                                         bool preview, std::string baseURL) const;

  // The config of a mascot of the account's own library, sent with the
  // account's identity; signed out it is `other(401)` without a request.
  // Logs nothing.
  platform::Task<OwnerMascotConfigOutcome> fetchOwnerMascotConfig(std::string mascotId, std::string baseURL) const;

 private:
  struct Exchange;
  platform::Task<Exchange> exchange(platform::HttpClientRequest request) const;
  void authenticate(platform::HttpClientRequest& request, const DesktopRequestContext& context) const;

  Dependencies deps_;
};

}  // namespace tovix::mascot
