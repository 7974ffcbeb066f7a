#pragma once

#include <optional>
#include <string>

#include "mascot/media/mascot_config_fetching.h"
#include "mascot/store/mascot_config_requests.h"

namespace tovix::mascot {

// Fresh deliveries for the media layer through the mascot store's config
// requests, sent to the web service's address (none: every request is
// refused at once). No install token, preview off. Both it and `requests`
// must outlive its tasks.
class MascotStoreConfigFetcher final : public MascotConfigFetching {
 public:
  MascotStoreConfigFetcher(const MascotConfigRequests& requests, std::optional<std::string> serviceOrigin)
      : requests_(requests), serviceOrigin_(std::move(serviceOrigin)) {}

  platform::Task<MascotConfigAnswer> marketplaceConfig(std::string slug,
                                                       std::optional<std::string> listingId) override;
  platform::Task<MascotConfigAnswer> ownerMascotConfig(std::string resourceId) override;

  // What the media layer needs of each outcome.
  static MascotConfigAnswer answer(const MarketplaceConfigOutcome& outcome);
  static MascotConfigAnswer answer(const OwnerMascotConfigOutcome& outcome);

 private:
  const MascotConfigRequests& requests_;
  std::optional<std::string> serviceOrigin_;
};

}  // namespace tovix::mascot
