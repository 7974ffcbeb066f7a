#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/uuid.h"

namespace tovix::mascot {

// One build of an owner mascot's runtime: the version the web editor
// published and the build that version compiled to.
struct MascotRuntimeVersionIdentity {
  platform::Uuid mascotId;
  std::int64_t resourceVersionNumber = 0;
  std::string runtimeBuildId;
  std::string runtimeContentHash;

  bool operator==(const MascotRuntimeVersionIdentity&) const = default;

  // Throws platform::DecodingError when a key is missing or of the wrong type.
  static MascotRuntimeVersionIdentity fromJson(const nlohmann::json& json);
  nlohmann::json toJson() const;
};

}  // namespace tovix::mascot
