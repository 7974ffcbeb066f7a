#include "mascot/store/owner_mascot_config_response.h"

#include <nlohmann/json.hpp>

#include "platform/json_members.h"
#include "mascot/store/response_json.h"

namespace tovix::mascot {

OwnerMascotConfigResponse OwnerMascotConfigResponse::fromJson(const nlohmann::json& json,
                                                            const std::string& codingPath) {
  const platform::JsonObjectReader reader(json, codingPath);
  OwnerMascotConfigResponse response;
  const auto kind = reader.requiredString("resource_kind");
  const auto parsedKind = kSavedMascotResourceKindNames.parse(kind);
  if (!parsedKind) {
    throw platform::DecodingError(platform::DecodingError::Kind::dataCorrupted, reader.codingPath("resource_kind"),
                                  "Cannot initialize SavedMascotResourceKind from invalid String value " + kind);
  }
  response.resourceKind = *parsedKind;
  response.resourceId = reader.requiredString("resource_id");
  response.resourceVersionNumber = response_json::requiredInteger(reader, "resource_version_number");
  response.runtimeBuildId = reader.requiredString("runtime_build_id");
  response.runtimeContentHash = reader.requiredString("runtime_content_hash");
  response.sourceListingId = reader.string("source_listing_id");
  response.name = reader.requiredString("name");
  response.config = platform::optionalMember<TovixAnimationConfig>(reader, "config");
  response.delivery = platform::optionalMember<MascotDeliveryResponse>(reader, "delivery");
  response.accessReason = reader.string("access_reason");
  return response;
}

std::optional<TovixAnimationConfig> OwnerMascotConfigResponse::playableConfig() const {
  return response_json::playableConfig(delivery, config);
}

}  // namespace tovix::mascot
