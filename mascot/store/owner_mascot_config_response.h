#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "mascot/media/tovix_animation_config.h"
#include "mascot/store/mascot_delivery_response.h"
#include "mascot/store/saved_mascot.h"

namespace tovix::mascot {

// The web service's answer to the config request for a mascot of the
// account's own library. Keys are snake case, matched exactly.
struct OwnerMascotConfigResponse {
  SavedMascotResourceKind resourceKind = SavedMascotResourceKind::mascot;
  std::string resourceId;
  std::int64_t resourceVersionNumber = 0;
  std::string runtimeBuildId;
  std::string runtimeContentHash;
  std::optional<std::string> sourceListingId;
  std::string name;
  std::optional<TovixAnimationConfig> config;
  std::optional<MascotDeliveryResponse> delivery;
  std::optional<std::string> accessReason;

  // Throws platform::DecodingError on the first key that fails.
  static OwnerMascotConfigResponse fromJson(const nlohmann::json& json, const std::string& codingPath = {});

  // The delivery's graph when there is a delivery, else the embedded config.
  std::optional<TovixAnimationConfig> playableConfig() const;
};

}  // namespace tovix::mascot
