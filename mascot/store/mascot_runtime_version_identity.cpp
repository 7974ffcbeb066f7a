#include "mascot/store/mascot_runtime_version_identity.h"

#include "platform/json_reader.h"

namespace tovix::mascot {

MascotRuntimeVersionIdentity MascotRuntimeVersionIdentity::fromJson(const nlohmann::json& json) {
  const platform::JsonObjectReader reader(json);
  const auto mascotId = platform::Uuid::parse(reader.requiredString("mascotId"));
  if (!mascotId) {
    throw platform::DecodingError(platform::DecodingError::Kind::dataCorrupted, reader.codingPath("mascotId"),
                                  "Attempted to decode UUID from invalid UUID string.");
  }
  const auto& version = reader.required("resourceVersionNumber", "an integer");
  const auto versionNumber = platform::jsonInteger(version);
  if (!versionNumber) reader.throwTypeMismatch("resourceVersionNumber", "an integer", version);
  return {*mascotId, *versionNumber, reader.requiredString("runtimeBuildId"),
          reader.requiredString("runtimeContentHash")};
}

nlohmann::json MascotRuntimeVersionIdentity::toJson() const {
  return {{"mascotId", mascotId.text()},
          {"resourceVersionNumber", resourceVersionNumber},
          {"runtimeBuildId", runtimeBuildId},
          {"runtimeContentHash", runtimeContentHash}};
}

}  // namespace tovix::mascot
