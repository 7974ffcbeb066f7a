#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "mascot/media/tovix_animation_config.h"

namespace tovix::mascot {

// Installs or replaces one developer mascot, handed over from a development
// canvas. Read all or nothing: `fromJson` throws platform::DecodingError.
struct DevMascotInstallRequest {
  // Identity of the developer mascot; absent: derived from the config's name.
  std::optional<std::string> slug;
  // Absent counts as true; false installs without making it the active one.
  std::optional<bool> activate;
  TovixAnimationConfig config;

  bool activates() const { return activate.value_or(true); }

  static DevMascotInstallRequest fromJson(const nlohmann::json& json, const std::string& codingPath = {});
  nlohmann::json toJson() const;
};

// Removes the developer mascots of a slug, else of a name, else all of them.
struct DevMascotRemoveRequest {
  std::optional<std::string> slug;
  // Used only when `slug` is absent.
  std::optional<std::string> name;

  friend bool operator==(const DevMascotRemoveRequest&, const DevMascotRemoveRequest&) = default;

  static DevMascotRemoveRequest fromJson(const nlohmann::json& json, const std::string& codingPath = {});
  nlohmann::json toJson() const;
};

}  // namespace tovix::mascot
