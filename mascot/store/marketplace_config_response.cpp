#include "mascot/store/marketplace_config_response.h"

#include <nlohmann/json.hpp>

#include "platform/json_members.h"
#include "mascot/store/response_json.h"

namespace tovix::mascot {

MarketplaceConfigResponse MarketplaceConfigResponse::fromJson(const nlohmann::json& json,
                                                            const std::string& codingPath) {
  const platform::JsonObjectReader reader(json, codingPath);
  MarketplaceConfigResponse response;
  response.slug = reader.requiredString("slug");
  response.listingId = reader.requiredString("listing_id");
  response.name = reader.string("name");
  response.previewThumbnailUrl = reader.string("preview_thumbnail_url");
  response.previewVideoUrl = reader.string("preview_video_url");
  const auto version = reader.integer("mascot_version");
  if (!version) {
    throw platform::DecodingError(platform::DecodingError::Kind::keyNotFound, codingPath, "Expected mascot_version");
  }
  response.mascotVersion = *version;
  response.marketplaceReleaseContentHash = reader.string("marketplace_release_content_hash");
  response.marketplaceReleaseUpdatedAt = reader.requiredString("marketplace_release_updated_at");
  response.config = platform::optionalMember<TovixAnimationConfig>(reader, "config");
  response.accessReason = reader.string("access_reason");
  response.delivery = platform::optionalMember<MascotDeliveryResponse>(reader, "delivery");
  return response;
}

std::optional<TovixAnimationConfig> MarketplaceConfigResponse::playableConfig() const {
  return response_json::playableConfig(delivery, config);
}

}  // namespace tovix::mascot
