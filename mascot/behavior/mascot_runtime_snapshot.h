#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace tovix::mascot {

// What apps see of the active mascot.
struct MascotRuntimeSnapshot {
  std::string id;
  std::optional<std::string> mascotId;
  std::string name;
  std::string origin;
  std::optional<std::string> listingId;
  std::optional<std::string> slug;
  std::string graphVersion;
  std::string initialNode;
  std::vector<std::string> inputNames;
  std::vector<std::string> behaviors;
  std::vector<std::string> actions;

  bool operator==(const MascotRuntimeSnapshot&) const = default;
};

// The keys are the field names, in field order; absent optional fields are
// left out.
nlohmann::ordered_json encodeMascotRuntimeSnapshot(const MascotRuntimeSnapshot& snapshot);
// Every non-optional key must be there; a null optional reads as absent and
// unknown keys are ignored. Throws platform::DecodingError.
MascotRuntimeSnapshot decodeMascotRuntimeSnapshot(const nlohmann::json& value, const std::string& codingPath = {});

}  // namespace tovix::mascot
