#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace tovix::apps {

// The active mascot as apps see it.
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

  // The three optional keys are left out when absent.
  nlohmann::ordered_json toJson() const;
  // Every other key is required; null optional keys read as absent.
  static MascotRuntimeSnapshot fromJson(const nlohmann::json& json, const std::string& codingPath = {});

  friend bool operator==(const MascotRuntimeSnapshot&, const MascotRuntimeSnapshot&) = default;
};

}  // namespace tovix::apps
