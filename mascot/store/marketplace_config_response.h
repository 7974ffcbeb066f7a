#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "mascot/media/tovix_animation_config.h"
#include "mascot/store/mascot_delivery_response.h"

namespace tovix::mascot {

// The web service's answer to a marketplace listing's config request. Keys are
// snake case, matched exactly.
struct MarketplaceConfigResponse {
  std::string slug;
  std::string listingId;
  std::optional<std::string> name;
  std::optional<std::string> previewThumbnailUrl;
  std::optional<std::string> previewVideoUrl;
  std::int64_t mascotVersion = 0;
  std::optional<std::string> marketplaceReleaseContentHash;
  std::string marketplaceReleaseUpdatedAt;
  std::optional<TovixAnimationConfig> config;
  std::optional<std::string> accessReason;
  std::optional<MascotDeliveryResponse> delivery;

  // Throws platform::DecodingError on the first key that fails; a missing or
  // null "mascot_version" fails as keyNotFound "Expected mascot_version".
  static MarketplaceConfigResponse fromJson(const nlohmann::json& json, const std::string& codingPath = {});

  // The delivery's graph when there is a delivery, else the embedded config.
  std::optional<TovixAnimationConfig> playableConfig() const;
};

}  // namespace tovix::mascot
